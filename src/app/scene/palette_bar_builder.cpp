#include "app/scene/palette_bar_builder.h"

#include <memory>
#include <string>

#include "app/scene/scene_context.h"
#include "app/scene/ui_assets.h"
#include "app/scene/window_parts.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/board/palette/animation_controller.h"
#include "game/board/palette/bottom_buttons.h"
#include "game/board/palette/number_button.h"
#include "game/board/palette/progress_image_slider.h"
#include "game/board/palette/progress_slider.h"
#include "game/shell/snap_scroll_rect.h"

namespace app {
namespace {

// A mid-light lavender strip: both the white frame and the dark one stand out against it.
constexpr engine::Color STRIP = engine::Color::FromBytes(226, 216, 240);
constexpr engine::Color STRIP_EDGE = engine::Color::FromBytes(200, 186, 222);
constexpr engine::Color INK = engine::Color::FromBytes(74, 52, 96);
// The frame on light cells: the interface's ink rather than pure black, softer on pastel colours.
constexpr engine::Color FRAME_ON_LIGHT = engine::Color::FromBytes(52, 36, 70);
constexpr engine::Color FRAME_ON_DARK = engine::Color::White();

// How fast a released palette settles on its page: with the snap's speed of 10 the glide covers
// about a tenth of the way per frame, and a pull past either end springs back as quickly.
constexpr float PALETTE_ELASTICITY = 0.35f;

// Where the number and its bar sit on the cell art (fractions, bottom-up): the art's face spans
// about 0.12 to 0.94 of its height, the rest is the lip below it.
constexpr engine::Vec2 NUMBER_MIN{0.1f, 0.36f}, NUMBER_MAX{0.9f, 0.9f};
constexpr engine::Vec2 CELL_BAR_MIN{0.2f, 0.19f}, CELL_BAR_MAX{0.8f, 0.31f};
constexpr float NUMBER_SIZE = 0.4f;

using window_parts::AddImage;
using window_parts::AddText;
using window_parts::StretchBetween;

// A display-only bar on `object`, drawn as the track on `track` (the object itself or a child) with
// the fill inside it following the value.
engine::Slider& Bar(engine::Scene& scene, engine::GameObject& object, engine::GameObject& track,
                    const engine::Sprite& trackSprite, const engine::Sprite& fillSprite) {
  AddImage(track, trackSprite, {1, 1, 1, 1}, true);
  auto& slider = object.AddComponent<engine::Slider>();
  slider.interactable = false;
  engine::GameObject& area = scene.CreateObject("FillArea", &track);
  StretchBetween(area);
  engine::GameObject& fill = scene.CreateObject("Fill", &area);
  slider.fillRect = StretchBetween(fill);
  AddImage(fill, fillSprite, {1, 1, 1, 1}, true);
  slider.SetMinValue(0);
  slider.SetValue(0);
  return slider;
}

struct CellArt {
  engine::Sprite cell, track, fill;
  std::shared_ptr<engine::Font> font;
};

// One number button in a palette cell, laid out for the cell's size (the bar gives the cell its
// layout before it asks for buttons).
engine::GameObject& MakeNumberButton(engine::Scene& scene, const CellArt& art, engine::GameObject& cell) {
  float side = 120;
  if (auto* grid = cell.GetComponent<engine::GridLayoutGroup>()) side = grid->cellSize.y;

  engine::GameObject& object = scene.CreateObject("NumberButton", &cell);
  engine::RectTransform::Of(object).SetPivot({0.5f, 0.5f});
  auto& image = object.AddComponent<engine::Image>();
  image.sprite = art.cell;
  auto& button = object.AddComponent<engine::Button>();
  button.feedback = engine::Button::Feedback::Scale;
  button.pressedScale = 0.92f;
  auto& number = object.AddComponent<game::NumberButton>();
  number.image = image;

  engine::GameObject& text = scene.CreateObject("Number", &object);
  StretchBetween(text, NUMBER_MIN, NUMBER_MAX);
  number.numberText = AddText(text, art.font, {}, side * NUMBER_SIZE, engine::Color::Black(),
                              engine::TextAnchor::MiddleCenter);

  engine::GameObject& bar = scene.CreateObject("Progress", &object);
  StretchBetween(bar, CELL_BAR_MIN, CELL_BAR_MAX);
  number.progressSlider = Bar(scene, bar, bar, art.track, art.fill);
  return object;
}

engine::GameObject& MakeCell(engine::Scene& scene, engine::GameObject& content) {
  engine::GameObject& cell = scene.CreateObject("Grid", &content);
  engine::RectTransform::Of(cell);
  cell.AddComponent<engine::GridLayoutGroup>();
  return cell;
}

}  // namespace

PaletteBar BuildPaletteBar(const SceneContext& context, const UiAssets& assets, engine::GameObject& parent) {
  engine::Scene& scene = context.scene;
  CellArt art{assets.Sprite("palette_cell.png"), assets.Sprite("progress_background.png"),
              assets.Sprite("progress_fill.png"), assets.BoldFont()};

  engine::GameObject& root = scene.CreateObject("BottomButtons", &parent);
  auto& rootRect = engine::RectTransform::Of(root);
  rootRect.SetAnchors({0, 0}, {1, 0});
  rootRect.SetPivot({0.5f, 0});
  rootRect.SetSizeDelta({0, 0});
  rootRect.SetAnchoredPosition({0, 0});

  // The scroll view: a light strip along the bottom edge that clips the row of cells.
  engine::GameObject& view = scene.CreateObject("ScrollView", &root);
  auto& viewRect = engine::RectTransform::Of(view);
  viewRect.SetAnchors({0.5f, 0}, {0.5f, 0});
  viewRect.SetPivot({0.5f, 0});
  viewRect.SetAnchoredPosition({0, 0});
  auto& strip = view.AddComponent<engine::Image>();
  strip.color = STRIP;
  view.AddComponent<engine::Mask>();
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.horizontal = true;
  scroll.vertical = false;
  scroll.elasticity = PALETTE_ELASTICITY;

  engine::GameObject& edge = scene.CreateObject("Edge", &view);
  auto& edgeRect = StretchBetween(edge, {0, 1}, {1, 1});
  edgeRect.SetPivot({0.5f, 1});
  edgeRect.SetSizeDelta({0, 4});
  auto& edgeImage = edge.AddComponent<engine::Image>();
  edgeImage.color = STRIP_EDGE;
  edgeImage.raycastTarget = false;

  engine::GameObject& content = scene.CreateObject("Content", &view);
  auto& contentRect = engine::RectTransform::Of(content);
  contentRect.SetAnchors({0, 0}, {0, 1});
  contentRect.SetPivot({0, 0.5f});
  contentRect.SetSizeDelta({0, 0});
  contentRect.SetAnchoredPosition({0, 0});
  scroll.content = contentRect;
  view.AddComponent<game::SnapScrollRect>();

  engine::GameObject& frameObject = scene.CreateObject("Selection", &root);
  auto& frame = frameObject.AddComponent<engine::Image>();
  frame.sprite = assets.Sprite("palette_selection.png");
  frame.raycastTarget = false;
  frameObject.SetActive(false);

  auto& bar = root.AddComponent<game::BottomButtons>();
  bar.scrollRect = scroll;
  bar.selectionTr = frame;
  bar.selectionBlackColor = FRAME_ON_LIGHT;
  bar.selectionWhiteColor = FRAME_ON_DARK;
  bar.gridTemplate = [&scene](engine::GameObject& under) -> engine::GameObject& {
    return MakeCell(scene, under);
  };
  bar.numberButtonTemplate = [&scene, art](engine::GameObject& cell) -> engine::GameObject& {
    return MakeNumberButton(scene, art, cell);
  };

  // Finished cells leave the clipped row for this layer, above the bar, and fly off the top.
  engine::GameObject& flight = scene.CreateObject("PaletteFlight", &parent);
  StretchBetween(flight);
  auto& animation = flight.AddComponent<game::AnimationController>();
  animation.parentGridDelete = engine::Ref<engine::GameObject>(&flight);
  const float targetsX[] = {0.2f, 0.5f, 0.8f};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& target = scene.CreateObject("FlightTarget_" + std::to_string(i), &flight);
    auto& rect = engine::RectTransform::Of(target);
    rect.SetAnchors({targetsX[i], 1}, {targetsX[i], 1});
    rect.SetSizeDelta({0, 0});
    // Well above the top edge, so the cell is gone from sight before it is hidden.
    rect.SetAnchoredPosition({0, 260});
    animation.finisGridPositions.emplace_back(&target);
  }
  auto flightSound = engine::AudioClip::Load(context.assetDir + "/sounds/palette_cell_fly.wav",
                                             engine::AudioClip::Mode::Sound);
  if (!flightSound) engine::Log::Warning("palette: no flight sound: " + flightSound.error());
  animation.gridSound = std::move(flightSound).value_or(nullptr);

  return {&bar, &animation};
}

PictureProgressBar BuildProgressImageSlider(engine::Scene& scene, const UiAssets& assets,
                                            engine::GameObject& parent, engine::Vec2 size) {
  engine::GameObject& holder = scene.CreateObject("PictureProgress", &parent);
  StretchBetween(holder);
  auto& controller = holder.AddComponent<game::ProgressImageSlider>();

  engine::GameObject& object = scene.CreateObject("ProgressImageSlider", &holder);
  auto& rect = engine::RectTransform::Of(object);
  rect.SetSizeDelta(size);

  // Counts at both ends, the track between them.
  constexpr float COUNT_SHARE = 0.16f;
  engine::GameObject& track = scene.CreateObject("Track", &object);
  StretchBetween(track, {COUNT_SHARE + 0.02f, 0.12f}, {1 - COUNT_SHARE - 0.02f, 0.88f});
  controller.slider =
      Bar(scene, object, track, assets.Sprite("progress_background.png"), assets.Sprite("progress_fill.png"));
  engine::GameObject& painted = scene.CreateObject("Painted", &object);
  StretchBetween(painted, {0, 0}, {COUNT_SHARE, 1});
  controller.progressText =
      AddText(painted, assets.BoldFont(), {}, size.y * 0.8f, INK, engine::TextAnchor::MiddleRight);
  engine::GameObject& total = scene.CreateObject("Total", &object);
  StretchBetween(total, {1 - COUNT_SHARE, 0}, {1, 1});
  controller.maxCountText =
      AddText(total, assets.BoldFont(), {}, size.y * 0.8f, INK, engine::TextAnchor::MiddleLeft);
  // Shown by the board once the picture is loaded.
  object.SetActive(false);
  return {{&object}, &controller};
}

LevelProgressBar BuildProgressSlider(engine::Scene& scene, const UiAssets& assets, engine::GameObject& parent,
                                     engine::Vec2 size) {
  engine::GameObject& holder = scene.CreateObject("LevelProgress", &parent);
  StretchBetween(holder);
  auto& controller = holder.AddComponent<game::ProgressSlider>();

  engine::GameObject& object = scene.CreateObject("ProgressSlider", &holder);
  engine::RectTransform::Of(object).SetSizeDelta(size);
  const engine::Sprite fillArt = assets.Sprite("progress_fill.png");
  auto& slider = Bar(scene, object, object, assets.Sprite("progress_background.png"), fillArt);
  controller.slider = slider;
  // A level's first pictures fill a sliver of this long bar, narrower than the fill art's rounded
  // ends, which then squash into a tall splinter past the track's end. So the slider drives a
  // shorter area and the art is drawn one bar height wider than it: the fill starts as a round cap.
  if (engine::RectTransform* fill = slider.fillRect.get()) {
    fill->gameObject().GetComponent<engine::Image>()->SetEnabled(false);
    engine::RectTransform& area = engine::RectTransform::Of(*fill->gameObject().parent());
    area.SetSizeDelta({-size.y, 0});
    area.SetAnchoredPosition({-size.y * 0.5f, 0});
    engine::GameObject& art = window_parts::Stretch(scene, "Art", fill->gameObject());
    engine::RectTransform::Of(art).SetSizeDelta({size.y, 0});
    engine::RectTransform::Of(art).SetAnchoredPosition({size.y * 0.5f, 0});
    AddImage(art, fillArt, {1, 1, 1, 1}, true);
  }
  engine::GameObject& text = scene.CreateObject("Text", &object);
  StretchBetween(text, {0, 1}, {1, 1}).SetPivot({0.5f, 0});
  engine::RectTransform::Of(text).SetSizeDelta({0, size.y * 1.1f});
  controller.progressText =
      AddText(text, assets.BoldFont(), {}, size.y * 0.9f, INK, engine::TextAnchor::LowerCenter);
  object.SetActive(false);
  return {{&object}, &controller};
}

}  // namespace app
