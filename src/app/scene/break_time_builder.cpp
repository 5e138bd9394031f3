/*
 * Puts together the countdown notice shown ahead of an advert, then gives its window component
 * references to the parts that change while it runs. Everything visible hangs under one dimming
 * backdrop, so switching that object on or off shows or hides the whole notice. The canvas root is
 * kept off during assembly and turned on as the last step, when the references are set and the
 * backdrop is already off.
 */
#include "app/scene/break_time_builder.h"

#include "app/scene/canvas_layers.h"
#include "app/scene/landscape_fit.h"
#include "app/scene/overlay_parts.h"
#include "app/scene/ui_assets.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/break_time_window.h"
#include "game/economy/break_time_pay.h"

namespace app {

void BuildBreakTimeWindow(const SceneContext& context, const UiAssets& assets) {
  using namespace overlay;
  engine::Scene& scene = context.scene;
  engine::GameObject& root = overlay::Canvas(scene, "BreakTime", canvas_layers::BREAK_TIME);
  root.SetActive(false);
  auto& window = root.AddComponent<game::BreakTimeWindow>();

  engine::GameObject& background = Backdrop(scene, "Background", root, DIM);
  engine::GameObject& panel = Place(scene, "BreakTimeWindow", background, {0.5f, 0.5f}, {560, 500});
  Panel(panel, assets);
  panel.AddComponent<LandscapeFit>();
  AddLabel(Place(scene, "Title", panel, {0.5f, 0.8f}, {470, 100}), assets, engine::Msg("Break time!"), 60,
           INK, true);
  AddLabel(Place(scene, "Message", panel, {0.5f, 0.64f}, {470, 80}), assets,
           engine::Msg("A short advert starts in"), 36, SOFT_INK, true);
  engine::GameObject& timer = Place(scene, "Timer", panel, {0.5f, 0.41f}, {150, 150});
  AddImage(timer, assets.Sprite("soft_circle.png"), engine::Color::FromBytes(240, 110, 140));
  // The number is a sibling of the circle, not its child, with the same anchor and size, so it
  // sits in the circle's middle. Move or resize the two together.
  auto& timerText = AddLabel(Place(scene, "TimerText", panel, {0.5f, 0.41f}, {150, 150}), assets,
                             engine::Message::Verbatim("5"), 80, engine::Color::White(), true);
  timerText.wrap = false;
  engine::GameObject& gold = Place(scene, "Gold", panel, {0.5f, 0.16f}, {240, 80});
  AddImage(Place(scene, "Icon", gold, {0.25f, 0.5f}, {70, 70}), assets.Sprite("icon_coin.png"))
      .preserveAspect = true;
  // The amount comes from the window's own constant, so a change there shows here without an edit.
  AddLabel(Place(scene, "Text", gold, {0.62f, 0.5f}, {160, 80}), assets,
           engine::Message::Verbatim("+" + std::to_string(game::BreakTimeWindow::COUNT_GOLD)), 48, INK, true)
      .wrap = false;
  // Rests above the top of the screen; the notice slides it down to the middle.
  panel.transform().SetLocalPosition({0, engine::Canvas::REFERENCE_HEIGHT, 0});

  window.background = engine::Ref<engine::GameObject>(background);
  window.substrate = engine::Ref<engine::GameObject>(panel);
  window.timerText = engine::Ref<engine::Text>(timerText);
  game::PayBreakTimeIntoWallet(window);
  // Off before the root goes on; the other way round the dimming would be active under a live
  // canvas.
  background.SetActive(false);
  root.SetActive(true);
}

}  // namespace app
