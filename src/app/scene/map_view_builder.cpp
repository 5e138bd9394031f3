#include "app/scene/map_view_builder.h"

#include <SDL.h>

#include <array>
#include <memory>
#include <string>

#include "app/scene/canvas_layers.h"
#include "app/scene/level_scenes_builder.h"
#include "app/scene/map_window_builder.h"
#include "app/scene/ui_assets.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/map/level_map_button.h"
#include "game/map/locked_level_window.h"
#include "game/map/map_beside_board.h"
#include "game/map/map_controller.h"
#include "game/map/map_window.h"
#include "game/map/zoom.h"

namespace app {
namespace {

// The map view's part beside the board screen (game/map).
using game::MapBesideBoard;

// Drawn first, under the board's cameras and every canvas.
constexpr int MAP_CAMERA_DEPTH = -10;
// The player may zoom out to the whole scene (the full view's size) and in to a few elements.
constexpr float MAP_ZOOM_MIN = 1.5f;
constexpr float MAP_ZOOM_MAX = game::Zoom::FULL_VIEW_SIZE;

bool AssetExists(const std::string& assetDir, const std::string& file) {
  std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> rw(SDL_RWFromFile((assetDir + "/" + file).c_str(), "rb"),
                                                     SDL_RWclose);
  return rw != nullptr;
}

// The number of built-in pictures of each level: N.png for N = 1, 2, ... while they exist.
std::array<int, game::LEVEL_COUNT> CountBuiltInPictures(const std::string& assetDir) {
  std::array<int, game::LEVEL_COUNT> counts{};
  for (int k = 0; k < game::LEVEL_COUNT; ++k) {
    const std::string folder = "pictures/" + std::string(game::LEVEL_NAMES[k]) + "/";
    while (AssetExists(assetDir, folder + std::to_string(counts[k] + 1) + ".png")) ++counts[k];
  }
  return counts;
}

game::Zoom& BuildMapCamera(engine::Scene& scene, engine::GameObject& parent) {
  engine::GameObject& object = scene.CreateObject("MapCamera", &parent);
  object.transform().SetPosition({game::Zoom::FULL_VIEW_X, game::Zoom::FULL_VIEW_Y, game::Zoom::CAMERA_Z});
  auto& camera = object.AddComponent<engine::Camera>();
  camera.orthographicSize = game::Zoom::FULL_VIEW_SIZE;
  camera.depth = MAP_CAMERA_DEPTH;
  camera.cullingMask = 1u << MAP_LAYER;
  camera.clearBackground = false;
  auto& zoom = object.AddComponent<game::Zoom>();
  zoom.camera = engine::Ref<engine::Camera>(camera);
  zoom.zoomMin = MAP_ZOOM_MIN;
  zoom.zoomMax = MAP_ZOOM_MAX;
  return zoom;
}

}  // namespace

void BuildMapView(const SceneContext& context) {
  engine::Scene& scene = context.scene;
  UiAssets assets(context.assetDir, context.scene);

  engine::GameObject& view = scene.CreateObject("MapView");
  view.SetLayer(MAP_LAYER);
  BuildMapCamera(scene, view);
  std::vector<engine::Ref<game::Level>> levels = BuildLevelScenes(context, view);

  engine::GameObject& canvas = scene.CreateObject("MapWindowCanvas");
  canvas.AddComponent<engine::Canvas>().sortingOrder = canvas_layers::MAP_WINDOW;
  game::MapWindow& window = BuildMapWindow(scene, canvas, assets, context.assetDir);
  game::LockedLevelWindow& notice = BuildLockedLevelWindow(scene, canvas, assets);
  // Choosing a level, or going to finish a picture, leaves the map.
  engine::Ref<game::MapWindow> windowRef(window);
  for (const engine::Ref<game::LevelMapButton>& button : window.levelMapButtons)
    if (engine::Button* open = button->activeButton.get())
      open->onClick.AddListener(window, [windowRef] {
        if (game::MapWindow* w = windowRef.get()) w->Hide();
      });
  notice.onFinishPicture = [windowRef] {
    if (game::MapWindow* w = windowRef.get()) w->Hide();
  };

  // Awakes once its scene data is set: it restores the stored progress and shows the current level.
  engine::GameObject& controllerObject = scene.CreateObject("MapController");
  controllerObject.SetActive(false);
  auto& controller = controllerObject.AddComponent<game::MapController>();
  controller.levels = std::move(levels);
  controller.mapWindow = windowRef;
  controller.lockedLevelWindow = engine::Ref<game::LockedLevelWindow>(notice);
  const std::array<int, game::LEVEL_COUNT> counts = CountBuiltInPictures(context.assetDir);
  controller.gameLink.getCountColorImages = [counts](game::LevelKey key) {
    return counts[static_cast<int>(key)];
  };
  controllerObject.SetActive(true);

  auto& beside = view.AddComponent<MapBesideBoard>();
  const game::Zoom* zoom = game::Zoom::TryInstance();
  beside.camera = zoom ? zoom->camera : engine::Ref<engine::Camera>();
  beside.window = windowRef;
  beside.notice = engine::Ref<game::LockedLevelWindow>(notice);
}

}  // namespace app
