/*
 * Assembles the reward window under a given root: a backdrop, a panel on it and four buy rows in
 * the panel. BuildRow creates the widgets of one row and hands them, with the colours and booster
 * icons, to a BuyComponent; what a row offers is not chosen here, so its count and gold texts
 * start empty. RewardWindow then receives the rows, the backdrop, the panel and the close button.
 * It sits on the root and not on the backdrop, so hiding the backdrop leaves the component's own
 * object active.
 */
#include <string>

#include "app/scene/economy_windows_builder.h"
#include "app/scene/landscape_fit.h"
#include "app/scene/ui_assets.h"
#include "app/scene/window_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/buy_component.h"
#include "game/economy/reward_window.h"

namespace app {
namespace {

using namespace window_parts;

constexpr engine::Vec2 PANEL{660, 1040};
constexpr engine::Vec2 ROW_SIZE{580, 168};
// Rows are 168 tall, so this step leaves a gap of 18 between neighbours.
constexpr float ROW_STEP = 186;
// The panel waits below the screen.
constexpr float PARKED_Y = -1400;

game::BuyComponent& BuildRow(engine::Scene& scene, engine::GameObject& panel, const UiAssets& assets,
                             int index) {
  // Names count from 1 while index counts from 0: index 3 becomes BuyRow_4, at y = -262 - 558 =
  // -820 from the panel's top edge.
  engine::GameObject& row = Place(scene, "BuyRow_" + std::to_string(index + 1), panel, {0.5f, 1}, ROW_SIZE);
  row.GetComponent<engine::RectTransform>()->SetAnchoredPosition(
      {0, -262 - ROW_STEP * static_cast<float>(index)});
  engine::Image& card = AddCard(row, assets, ROW);
  card.raycastTarget = false;
  auto& buy = row.AddComponent<game::BuyComponent>();
  buy.rowImage = engine::Ref<engine::Image>(card);
  buy.rowColor = ROW;
  buy.markedColor = ROW_MARKED;
  buy.priceColor = engine::Color::White();
  buy.shortColor = SHORT_INK;
  // Each row gets all three booster icons, because its booster is not known yet; the bucket set on
  // iconImage below is only the starting picture.
  buy.bucketIcon = assets.Sprite("icon_bucket.png");
  buy.bombIcon = assets.Sprite("icon_bomb.png");
  buy.helpIcon = assets.Sprite("icon_help.png");

  engine::GameObject& icon = Place(scene, "Icon", row, {0, 0.5f}, {136, 136});
  icon.GetComponent<engine::RectTransform>()->SetAnchoredPosition({92, 0});
  engine::Image& iconImage = AddSprite(icon, assets, "icon_bucket.png");
  iconImage.raycastTarget = false;
  buy.iconImage = engine::Ref<engine::Image>(iconImage);

  engine::GameObject& count = Place(scene, "Count", row, {0, 0.5f}, {140, 90});
  count.GetComponent<engine::RectTransform>()->SetAnchoredPosition({232, 2});
  buy.countBoosterText = engine::Ref<engine::Text>(AddLabel(count, assets, {}, 60, INK));

  engine::Button& ad = IconButton(scene, "AdButton", row, assets, "button_primary.png", "icon_video.png",
                                  engine::MsgC("price", "Free"), {1, 0.5f}, {250, 116});
  ad.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({-148, 0});
  buy.adButton = engine::Ref<engine::Button>(ad);

  // Same anchor, size and offset as the ad button, so the two cover each other whenever both are
  // active.
  engine::Button& gold = IconButton(scene, "GoldButton", row, assets, "button_secondary.png", "icon_coin.png",
                                    {}, {1, 0.5f}, {250, 116});
  gold.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({-148, 0});
  buy.goldButton = engine::Ref<engine::Button>(gold);
  // The price is written into the button's own "Label" child, so IconButton has to create that
  // child even for the empty caption passed here.
  buy.goldText =
      engine::Ref<engine::Text>(gold.gameObject().FindChild("Label")->GetComponent<engine::Text>());
  return buy;
}

}  // namespace

void BuildRewardWindow(engine::Scene& scene, engine::GameObject& root, const UiAssets& assets) {
  auto& window = root.AddComponent<game::RewardWindow>();
  engine::GameObject& backdrop = Backdrop(scene, "RewardWindowBackground", root);
  engine::GameObject& panel = Panel(scene, "RewardWindow", backdrop, assets, {0.5f, 0.5f}, PANEL);
  panel.AddComponent<LandscapeFit>();
  panel.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, PARKED_Y});

  engine::GameObject& title = Place(scene, "Title", panel, {0.5f, 1}, {520, 100});
  title.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -120});
  AddLabel(title, assets, engine::Msg("Need more?"), 68, INK);
  engine::GameObject& hint = Place(scene, "Hint", panel, {0.5f, 0}, {560, 70});
  hint.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 72});
  AddLabel(hint, assets, engine::Msg("Pick a pack to keep colouring"), 38, SOFT_INK);

  // Stored from top to bottom, so buyComponents[0] is BuyRow_1. A fifth row would sit at -1006 in
  // a panel 1040 tall, so more rows need a taller PANEL.
  for (int i = 0; i < 4; ++i) window.buyComponents.emplace_back(BuildRow(scene, panel, assets, i));

  engine::Button& close = CloseButton(scene, panel, assets, {1, 1});
  close.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({-34, -34});

  window.background = engine::Ref<engine::GameObject>(backdrop);
  window.substrate = engine::Ref<engine::GameObject>(panel);
  window.closeButton = engine::Ref<engine::Button>(close);
  backdrop.SetActive(false);
}

}  // namespace app
