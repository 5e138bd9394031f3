#include "app/scene/map_window_builder.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/scene/ui_assets.h"
#include "app/scene/window_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/files/asset_reader.h"
#include "engine/files/json_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/lazy_art.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/map/level_key.h"
#include "game/map/level_map_button.h"
#include "game/map/level_names.h"
#include "game/map/map_window.h"

namespace app {
namespace {

using namespace window_parts;

// The map is laid out for a portrait column of 720 x 1280 canvas units; wider screens show it
// grown to a larger share of their width (MapWindowFit), between dimmed sides.
constexpr engine::Vec2 VIEW{720, 1280};
constexpr engine::Color NAME_INK = INK;
constexpr float LOCK_SIZE = 0.42f;  // of the marker
constexpr int MAP_BANDS = 32;
// A wide screen gives the map at least this share of its width (the map grows to it and scrolls).
constexpr float WIDE_SHARE = 0.6f;

// Sizes the map's window for the screen: the portrait column on an upright screen; on a wide one
// the column widened to WIDE_SHARE of the width, the map grown to fill it (it then scrolls up and
// down), and the window told that scale as the one it rests at.
class MapWindowFit : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> viewport;
  engine::Ref<game::MapWindow> window;

 protected:
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply() {
    const engine::Screen* screen = scene().GetService<engine::Screen>();
    engine::RectTransform* rect = viewport.get();
    game::MapWindow* map = window.get();
    if (!screen || screen->height <= 0 || !rect || !map) return;
    const float canvasWidth = engine::Canvas::SizeFor(screen->size()).x;
    const float width = screen->width > screen->height ? std::max(VIEW.x, WIDE_SHARE * canvasWidth) : VIEW.x;
    if (rect->sizeDelta().x != width) rect->SetSizeDelta({width, VIEW.y});
    const float scale = width / VIEW.x;
    map->restScale = scale;
    engine::GameObject* view = map->scrollView.get();
    if (view && !map->isAnimating() && view->transform().localScale().x != scale)
      view->transform().SetLocalScale({scale, scale, 1});
  }
};

struct MapLayout {
  float width = 1080, height = 1920, markerSize = 180;
  engine::Vec2 labelOffset{0, 112};
  std::string image = "map_background.png", plate = "label_plate.png", shade = "marker_blackout.png";
  float plateSlice[4] = {44, 44, 44, 42};
  struct Spot {
    std::string name, marker;
    engine::Vec2 at;
  };
  // In LevelKey order; a level missing from the file sits at the map's centre.
  Spot spots[game::LEVEL_COUNT];
};

MapLayout ReadLayout(const std::string& assetDir) {
  MapLayout layout;
  for (int k = 0; k < game::LEVEL_COUNT; ++k) {
    const std::string key(game::LEVEL_NAMES[k]);
    layout.spots[k] = {key, "marker_" + key + ".png", {layout.width / 2, layout.height / 2}};
  }
  auto bytes = engine::ReadAsset(assetDir, "map/map.json");
  engine::Result<nlohmann::json> read = engine::Error(bytes.error());
  if (bytes)
    read = engine::ParseJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  const nlohmann::json doc = read ? *read : nlohmann::json();
  if (!doc.is_object()) {
    engine::Log::Error("map/map.json missing or unreadable" +
                       (read.error().empty() ? "" : ": " + read.error()));
    return layout;
  }
  try {
    layout.width = doc.value("width", layout.width);
    layout.height = doc.value("height", layout.height);
    layout.markerSize = doc.value("markerSize", layout.markerSize);
    if (doc.contains("labelOffset"))
      layout.labelOffset = {doc["labelOffset"].at(0), doc["labelOffset"].at(1)};
    layout.image = doc.value("image", layout.image);
    layout.plate = doc.value("labelPlate", layout.plate);
    layout.shade = doc.value("lockedShade", layout.shade);
    for (const nlohmann::json& image : doc.value("images", nlohmann::json::array()))
      if (image.value("file", "") == layout.plate && image.contains("slice")) {
        const nlohmann::json& slice = image["slice"];
        layout.plateSlice[0] = slice.value("left", 0.0f);
        layout.plateSlice[1] = slice.value("bottom", 0.0f);
        layout.plateSlice[2] = slice.value("right", 0.0f);
        layout.plateSlice[3] = slice.value("top", 0.0f);
      }
    for (const nlohmann::json& level : doc.at("levels")) {
      auto key = game::ParseLevelKey(level.value("level", ""));
      if (!key) continue;
      MapLayout::Spot& spot = layout.spots[static_cast<int>(*key)];
      spot.name = level.value("name", spot.name);
      spot.marker = level.value("marker", spot.marker);
      spot.at = {level.value("x", spot.at.x), level.value("y", spot.at.y)};
    }
  } catch (const nlohmann::json::exception& e) {
    engine::Log::Error(std::string("map/map.json is damaged: ") + e.what());
  }
  return layout;
}

engine::Image& LazyImage(engine::GameObject& object, engine::LazyArt& art, const std::string& file) {
  auto& image = object.AddComponent<engine::Image>();
  image.preserveAspect = true;
  art.pieces.push_back({nullptr, engine::Ref<engine::Image>(image), "map/" + file, 100, true});
  return image;
}

game::LevelMapButton& BuildLevelButton(engine::Scene& scene, engine::GameObject& map, engine::LazyArt& art,
                                       const UiAssets& assets, const MapLayout& layout, int k, float scale) {
  const MapLayout::Spot& spot = layout.spots[k];
  engine::GameObject& root = Place(scene, "LevelMapButton_" + std::string(game::LEVEL_NAMES[k]), map, {0, 1},
                                   {layout.markerSize * scale, layout.markerSize * scale});
  engine::RectTransform::Of(root).SetAnchoredPosition({spot.at.x * scale, -spot.at.y * scale});
  auto& button = root.AddComponent<game::LevelMapButton>();
  button.levelKey = static_cast<game::LevelKey>(k);
  const float marker = layout.markerSize * scale;

  engine::GameObject& active = Stretch(scene, "ActiveButton", root);
  auto& activeImage = LazyImage(active, art, spot.marker);
  auto& activeButton = active.AddComponent<engine::Button>();
  activeButton.targetGraphic = engine::Ref<engine::Graphic>(activeImage);

  // The name plate under the marker.
  engine::GameObject& name = Place(scene, "Name", root, {0.5f, 0.5f}, {marker * 2.25f, marker * 0.5f});
  engine::RectTransform::Of(name).SetAnchoredPosition(
      {layout.labelOffset.x * scale, -layout.labelOffset.y * scale});
  auto& plate = LazyImage(name, art, layout.plate);
  art.pieces.back().borders[0] = layout.plateSlice[0];
  art.pieces.back().borders[1] = layout.plateSlice[1];
  art.pieces.back().borders[2] = layout.plateSlice[2];
  art.pieces.back().borders[3] = layout.plateSlice[3];
  plate.type = engine::Image::Type::Sliced;
  plate.preserveAspect = false;
  plate.raycastTarget = false;
  engine::GameObject& label = Stretch(scene, "Text", name);
  engine::RectTransform::Of(label).SetAnchoredPosition({0, 2});
  button.nameLevelText = engine::Ref<engine::Text>(
      AddLabel(label, assets, game::LevelTitle(static_cast<game::LevelKey>(k)), 32, NAME_INK));

  engine::GameObject& shade = Stretch(scene, "Blackout", root);
  LazyImage(shade, art, layout.shade).raycastTarget = false;
  engine::GameObject& lock =
      Place(scene, "Lock", root, {0.5f, 0.5f}, {marker * LOCK_SIZE, marker * LOCK_SIZE});
  AddSprite(lock, assets, "icon_lock.png").raycastTarget = false;
  // A clear button over the locked marker takes its taps.
  engine::GameObject& locked = Stretch(scene, "LockButton", root);
  auto& lockedImage = locked.AddComponent<engine::Image>();
  lockedImage.color = {1, 1, 1, 0};
  auto& lockButton = locked.AddComponent<engine::Button>();
  lockButton.feedback = engine::Button::Feedback::None;

  engine::GameObject& posScroll = Stretch(scene, "Spot", root);
  button.posScrollMap = engine::Ref<engine::GameObject>(posScroll);
  button.blackout = engine::Ref<engine::GameObject>(shade);
  button.lockObject = engine::Ref<engine::GameObject>(lock);
  button.activeButton = engine::Ref<engine::Button>(activeButton);
  button.lockButton = engine::Ref<engine::Button>(lockButton);
  return button;
}

}  // namespace

game::MapWindow& BuildMapWindow(engine::Scene& scene, engine::GameObject& root, const UiAssets& assets,
                                const std::string& assetDir) {
  const MapLayout layout = ReadLayout(assetDir);
  auto& window = root.AddComponent<game::MapWindow>();

  engine::GameObject& background = Backdrop(scene, "MapWindow", root);
  // Closed before anything is added: the map art is read at the first opening.
  background.SetActive(false);
  auto& group = background.AddComponent<engine::CanvasGroup>();
  auto& art = background.AddComponent<engine::LazyArt>();
  art.assetDir = assetDir;

  engine::GameObject& viewport = Place(scene, "Viewport", background, {0.5f, 0.5f}, VIEW);
  auto& viewImage = viewport.AddComponent<engine::Image>();
  viewImage.color = {1, 1, 1, 0};
  auto& mask = viewport.AddComponent<engine::Mask>();
  mask.showMaskGraphic = false;

  // The map picture fills the column's height; its spots are pixels from its top-left.
  const float scale = VIEW.y / layout.height;
  engine::GameObject& map =
      Place(scene, "ScrollView", viewport, {0.5f, 0.5f}, {layout.width * scale, VIEW.y});
  // The picture in thin horizontal bands: the software renderer (headless runs, windows without a
  // GPU) maps a large part of this texture wrongly onto one quad once the quad is big on screen;
  // 60-pixel bands stay right up to the scroll animation's double size on a 1080 x 1920 screen.
  const float band = layout.height / MAP_BANDS;
  for (int i = 0; i < MAP_BANDS; ++i) {
    engine::GameObject& strip = scene.CreateObject("Band" + std::to_string(i + 1), &map);
    auto& rect = engine::RectTransform::Of(strip);
    rect.SetAnchors({0, 1 - static_cast<float>(i + 1) / MAP_BANDS},
                    {1, 1 - static_cast<float>(i) / MAP_BANDS});
    rect.SetSizeDelta({0, 0});
    auto& image = LazyImage(strip, art, layout.image);
    image.preserveAspect = false;
    art.pieces.back().part = {0, band * static_cast<float>(MAP_BANDS - 1 - i), layout.width, band};
  }
  auto& scroll = viewport.AddComponent<engine::ScrollRect>();
  scroll.content = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(map));
  scroll.movementType = engine::ScrollRect::MovementType::Clamped;

  for (int k = 0; k < game::LEVEL_COUNT; ++k)
    window.levelMapButtons.emplace_back(&BuildLevelButton(scene, map, art, assets, layout, k, scale));

  // Top left: the gold display stands at the top right over every window.
  engine::Button& close = CloseButton(scene, viewport, assets, {0, 1});
  engine::RectTransform::Of(close.gameObject()).SetAnchoredPosition({70, -70});

  window.background = engine::Ref<engine::GameObject>(background);
  window.group = engine::Ref<engine::CanvasGroup>(group);
  window.scrollView = engine::Ref<engine::GameObject>(map);
  window.maskView = engine::Ref<engine::Mask>(mask);
  window.scrollRect = engine::Ref<engine::ScrollRect>(scroll);
  window.closeButton = engine::Ref<engine::Button>(close);
  auto& fit = viewport.AddComponent<MapWindowFit>();
  fit.viewport = engine::RectTransform::Of(viewport);
  fit.window = engine::Ref<game::MapWindow>(window);
  return window;
}

}  // namespace app
