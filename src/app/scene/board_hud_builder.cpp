/*
 * Builds the controls around the board as children of the column it is given: the input catcher,
 * the back button, the booster row with its count badges, and the zoom hint. It creates and places
 * objects, then returns them for the caller to wire to controllers; no click listeners are added
 * here. The progress bar is built elsewhere and only positioned here. Decorative graphics switch
 * raycasts off so that presses reach what lies behind them.
 */
#include "app/scene/board_hud_builder.h"

#include <string>

#include "app/scene/touch_area.h"
#include "app/scene/ui_assets.h"
#include "app/scene/window_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/board/event_handler.h"

namespace app::board_hud {
namespace {

constexpr float EDGE = 22;
constexpr float BACK_SIZE = 96;
// The pill's slices need 64 x 62 units, so the badge is built at that size and shrunk.
constexpr engine::Vec2 BADGE_SIZE{100, 64};
// The badge ends up 68 x about 43.5 units.
constexpr float BADGE_SCALE = 0.68f;
constexpr engine::Color HINT_TEXT = engine::Color::White();
constexpr engine::Color HINT_PLATE = engine::Color::FromBytes(60, 44, 78, 225);

engine::Image& Icon(engine::GameObject& object, const UiAssets& assets, const std::string& file) {
  auto& image = object.AddComponent<engine::Image>();
  image.sprite = assets.Sprite(file);
  image.preserveAspect = true;
  return image;
}

// Sets only the size; the anchors and the position are left to the caller. The icon doubles as the
// button's target graphic, so it must keep taking raycasts.
engine::Button& IconButton(engine::Scene& scene, const UiAssets& assets, const std::string& name,
                           engine::GameObject& parent, const std::string& file, float size) {
  engine::GameObject& object = scene.CreateObject(name, &parent);
  auto& rect = engine::RectTransform::Of(object);
  rect.SetSizeDelta({size, size});
  auto& image = Icon(object, assets, file);
  auto& button = object.AddComponent<engine::Button>();
  button.targetGraphic = image;
  button.feedback = engine::Button::Feedback::Scale;
  button.pressedScale = 0.9f;
  return button;
}

// The coral count badge at the icon's lower right; its Text is the first one inside the button,
// which is where the booster controllers look for their count.
void CountBadge(engine::Scene& scene, const UiAssets& assets, engine::GameObject& button) {
  engine::GameObject& badge = window_parts::Place(scene, "Count", button, {0.8f, 0.12f}, BADGE_SIZE);
  // The scale applies to the child text as well, so its size of 42 shows as about 28.6.
  badge.transform().SetLocalScale({BADGE_SCALE, BADGE_SCALE, 1});
  engine::Image& pill = window_parts::AddSprite(badge, assets, "pill.png");
  // The pill lies over part of the icon; as a raycast target it would stand between a press and
  // the button.
  pill.raycastTarget = false;
  // One graphic per object: the count goes on a child of the pill.
  engine::Text& text = window_parts::AddLabel(window_parts::Stretch(scene, "Text", badge), assets, {}, 42,
                                              engine::Color::White());
  text.effect = engine::Text::Effect::Shadow;
  text.effectColor = engine::Color::FromBytes(120, 50, 40, 120);
  text.effectDistance = {0, -2};
}

}  // namespace

// Later siblings lie above earlier ones for raycasts, so the catcher has to be built before the
// column's other controls. Built after them, it would take their presses.
game::EventHandler& BuildInputCatcher(engine::Scene& scene, engine::GameObject& column) {
  engine::GameObject& object = window_parts::Stretch(scene, "EventHandler", column);
  object.AddComponent<TouchArea>().passesPressToWorld = true;
  return object.AddComponent<game::EventHandler>();
}

engine::Button& BuildBackButton(engine::Scene& scene, const UiAssets& assets, engine::GameObject& column) {
  engine::Button& button = IconButton(scene, assets, "BackButton", column, "icon_back.png", BACK_SIZE);
  auto& rect = engine::RectTransform::Of(button.gameObject());
  rect.SetAnchors({0, 1}, {0, 1});
  // The centre lands at 22 + 48 = 70 from the left and 62 below the top, the 8 lifting it a
  // little.
  rect.SetAnchoredPosition({EDGE + BACK_SIZE / 2, -(EDGE + BACK_SIZE / 2) + 8});
  return button;
}

// On a column 600 wide the bar's left edge is at 300 + 48 - 196 = 152, clear of the back button,
// which ends at 118. A wider bar or a larger button eats into that gap.
void PlaceProgressBar(engine::GameObject& bar) {
  auto& rect = engine::RectTransform::Of(bar);
  rect.SetAnchors({0.5f, 1}, {0.5f, 1});
  rect.SetSizeDelta(PROGRESS_BAR_SIZE);
  // Level with the back button's centre, nudged right so the two never touch on narrow screens.
  rect.SetAnchoredPosition({BACK_SIZE / 2, -(EDGE + BACK_SIZE / 2) + 8});
}

BoosterRow BuildBoosterRow(engine::Scene& scene, const UiAssets& assets, engine::GameObject& column) {
  engine::GameObject& rowObject = scene.CreateObject("Boosters", &column);
  auto& row = engine::RectTransform::Of(rowObject);
  row.SetAnchors({1, 0}, {1, 0});
  row.SetPivot({1, 0});
  row.SetSizeDelta({3 * BOOSTER_SIZE + 2 * BOOSTER_SPACING, BOOSTER_SIZE});
  // The height is only a starting value: BoardColumn::Apply replaces it with one that follows the
  // column's width, and keeps the x set here.
  row.SetAnchoredPosition({-EDGE + 6, 138});

  BoosterRow result;
  result.row = &row;
  // The order ties names, icons and the result's fields together: index 0 is help, 1 bucket, 2
  // bomb. Reordering one array means reordering the other and the assignments after the loop.
  const char* names[] = {"HelpButton", "BucketButton", "BombButton"};
  const char* icons[] = {"icon_help.png", "icon_bucket.png", "icon_bomb.png"};
  engine::Button* buttons[3] = {};
  for (int i = 0; i < 3; ++i) {
    engine::Button& button = IconButton(scene, assets, names[i], rowObject, icons[i], BOOSTER_SIZE);
    auto& rect = engine::RectTransform::Of(button.gameObject());
    rect.SetAnchors({0, 0.5f}, {0, 0.5f});
    // Centres counted from the row's left edge. With a size of 100 and a spacing of 10 they would
    // be 50, 160 and 270, and the last button would end at 320, exactly the row's width.
    rect.SetAnchoredPosition(
        {BOOSTER_SIZE / 2 + static_cast<float>(i) * (BOOSTER_SIZE + BOOSTER_SPACING), 0});
    CountBadge(scene, assets, button.gameObject());
    buttons[i] = &button;
  }
  result.help = buttons[0];
  result.bucket = buttons[1];
  result.bomb = buttons[2];
  return result;
}

// The returned object is the parent of both the fingers and the text plate, so switching it off
// hides the whole hint.
engine::GameObject& BuildZoomHint(engine::Scene& scene, const UiAssets& assets, engine::GameObject& column) {
  engine::GameObject& hint = window_parts::Place(scene, "ZoomHint", column, {0.5f, 0.56f}, {460, 300});
  engine::GameObject& fingers = window_parts::Place(scene, "Fingers", hint, {0.5f, 0.62f}, {190, 190});
  Icon(fingers, assets, "zoom_hint.png").raycastTarget = false;

  engine::GameObject& plate = window_parts::Place(scene, "Plate", hint, {0.5f, 0.12f}, {460, 96});
  engine::Image& back = window_parts::AddSprite(plate, assets, "toast_background.png");
  back.color = HINT_PLATE;
  // Without this, a drag or pinch that starts on the plate would stop here and not reach the input
  // catcher.
  back.raycastTarget = false;
  window_parts::AddLabel(window_parts::Stretch(scene, "Text", plate), assets, ZOOM_HINT_TEXT, 36, HINT_TEXT);
  return hint;
}

}  // namespace app::board_hud
