/*
 * Fills one offer row and wires its button to the reward window. SetData shows either the video
 * button or the gold button, replaces the old click listeners, then colours the row by whether the
 * wallet covers the price. The click carries its own copy of the offer and looks up the reward
 * window only when it fires.
 */
#include "game/economy/buy_component.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/economy/gold_controller.h"
#include "game/economy/reward_window.h"

namespace game {
namespace {

// Without an ad manager the video counts as not ready, which leaves the button visible but not
// interactable.
bool RewardedVideoReady() {
  AdManager* ads = AdManager::TryInstance();
  return ads && ads->CanShowReward();
}

}  // namespace

void BuyComponent::SetData(const BuyData& buyData) {
  data = buyData;
  if (engine::Image* icon = iconImage.get()) {
    switch (data.Type) {
      case TypeBooster::Bucket:
        icon->sprite = bucketIcon;
        break;
      case TypeBooster::Bomb:
        icon->sprite = bombIcon;
        break;
      case TypeBooster::Help:
        icon->sprite = helpIcon;
        break;
    }
  }
  if (engine::Text* price = goldText.get()) price->text = std::to_string(data.Price);
  if (engine::Text* count = countBoosterText.get()) count->text = "+" + std::to_string(data.CountBoosters);

  engine::Button* ad = adButton.get();
  engine::Button* gold = goldButton.get();
  if (ad) ad->gameObject().SetActive(data.IsAd);
  if (gold) gold->gameObject().SetActive(!data.IsAd);
  // Both buttons are cleared, since a row can be filled again with the other kind of offer; a
  // listener left over would act on the earlier one.
  if (ad) ad->onClick.RemoveAllListeners();
  if (gold) gold->onClick.RemoveAllListeners();

  affordable_ = false;
  const BuyData offer = data;
  if (data.IsAd) {
    if (ad) {
      ad->interactable = RewardedVideoReady();
      engine::Ref<engine::Button> self(ad);
      ad->onClick.AddListener(*this, [self, offer] {
        if (RewardWindow* window = RewardWindow::TryInstance()) window->ClickBuyButton(offer);
        if (engine::Button* b = self.get()) b->onClick.RemoveAllListeners();
      });
    }
  } else if (gold) {
    GoldController* wallet = GoldController::TryInstance();
    // An exact balance is enough: 100 gold buys at a price of 100, 99 does not. Without a wallet
    // nothing is affordable.
    affordable_ = wallet && wallet->GetGold() >= data.Price;
    engine::Ref<engine::Button> self(gold);
    bool canBuy = affordable_;
    gold->onClick.AddListener(*this, [self, offer, canBuy] {
      if (RewardWindow* window = RewardWindow::TryInstance()) {
        if (canBuy) {
          window->ClickBuyButton(offer);
        } else {
          window->ClickBuyNotHaveGold();
        }
      }
      // The button is reached through a Ref and checked again, because the window call above runs
      // first and may have ended its life.
      if (engine::Button* b = self.get()) b->onClick.RemoveAllListeners();
    });
  }
  if (engine::Image* row = rowImage.get()) row->color = affordable_ ? markedColor : rowColor;
  // A video offer leaves affordable_ false, so IsAd is tested as well to keep its price out of the
  // shortfall colour.
  if (engine::Text* price = goldText.get()) price->color = affordable_ || data.IsAd ? priceColor : shortColor;
}

}  // namespace game
