/*
 * Builds the wallet canvas: a pill showing the gold amount and a hidden coin for payments. The
 * controller is added to the root first and handed to ConnectGoldView, then receives references to
 * the pill, its text and the two flight objects as they are built. The images here take no
 * raycasts, so they don't catch presses meant for what lies beneath.
 */
#include "app/scene/canvas_layers.h"
#include "app/scene/economy_windows_builder.h"
#include "app/scene/ui_assets.h"
#include "app/scene/window_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/gold_controller.h"
#include "game/library/gold_view_connection.h"

namespace app {
namespace {

using namespace window_parts;

constexpr engine::Vec2 SIZE{250, 96};

}  // namespace

void BuildGoldView(engine::Scene& scene, const UiAssets& assets) {
  engine::GameObject& root = scene.CreateObject("Wallet");
  root.AddComponent<engine::Canvas>().sortingOrder = canvas_layers::GOLD_VIEW;
  auto& controller = root.AddComponent<game::GoldController>();
  game::ConnectGoldView(controller);

  // A white pill at the top right with the coin overlapping its left end.
  engine::GameObject& view = Place(scene, "GoldView", root, {1, 1}, SIZE);
  // Half the size plus a margin, measured from the top right corner: x = -125 - 28 = -153 and y =
  // -48 - 30 = -78. For a centred pivot that leaves 28 units free at the right and 30 above.
  view.GetComponent<engine::RectTransform>()->SetAnchoredPosition({-SIZE.x * 0.5f - 28, -SIZE.y * 0.5f - 30});
  AddCard(view, assets, engine::Color::White()).raycastTarget = false;
  engine::GameObject& coin = Place(scene, "Coin", view, {0, 0.5f}, {112, 112});
  coin.GetComponent<engine::RectTransform>()->SetAnchoredPosition({10, 2});
  AddSprite(coin, assets, "icon_coin.png").raycastTarget = false;
  engine::GameObject& amount = Place(scene, "Text", view, {0.5f, 0.5f}, {170, 80});
  amount.GetComponent<engine::RectTransform>()->SetAnchoredPosition({30, 2});
  engine::Text& text = AddLabel(amount, assets, {}, 50, INK);

  controller.goldButton = engine::Ref<engine::GameObject>(view);
  controller.goldText = engine::Ref<engine::Text>(text);

  // Gold paid on the board flies from the middle of the screen to the display.
  engine::GameObject& start = Place(scene, "PaymentStart", root, {0.5f, 0.5f}, {0, 0});
  // Same anchor as the start point and same size and art as the wallet's coin, so the two look
  // alike.
  engine::GameObject& flying = Place(scene, "FlyingCoin", root, {0.5f, 0.5f}, {112, 112});
  AddSprite(flying, assets, "icon_coin.png").raycastTarget = false;
  // Inactive from the start, or a second coin would sit in the middle of the screen.
  flying.SetActive(false);
  controller.flightStart = engine::Ref<engine::GameObject>(start);
  controller.flyingCoin = engine::Ref<engine::GameObject>(flying);
}

}  // namespace app
