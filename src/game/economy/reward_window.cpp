/*
 * Sells boosters from a sliding window, for a rewarded video or for gold. AfterAwake fills one
 * offer list per booster, and OpenWindow hands the list of the requested booster to the rows
 * before the panel slides in. ClickBuyButton takes one offer, closes the window and then follows
 * either the video path or the gold path; both end in Grant, which passes the pack to that
 * booster's controller. The flag isOpen_ ties the steps together: delayed callbacks read it when
 * they run, so a window closed or reopened during a slide is judged by its latest state.
 */
#include "game/economy/reward_window.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/ads/ad_manager.h"
#include "game/ads/analytics_events.h"
#include "game/dialogs/toast.h"
#include "game/dialogs/window_stack.h"
#include "game/economy/bomb_controller.h"
#include "game/economy/bucket_controller.h"
#include "game/economy/buy_component.h"
#include "game/economy/gold_controller.h"
#include "game/economy/help_controller.h"
#include "game/shell/timer.h"

namespace game {
namespace {

// The bucket is reported as "basket", here and in GoldEvent, so the event names can't be derived
// from the enumerator names. There is no default label, which lets a compiler that warns about
// unhandled enumerators point here when TypeBooster grows.
const char* VideoEvent(TypeBooster type) {
  switch (type) {
    case TypeBooster::Bucket:
      return "booster_basket_add_reward";
    case TypeBooster::Bomb:
      return "booster_bomb_add_reward";
    case TypeBooster::Help:
      return "booster_help_add_reward";
  }
  return "";
}

const char* GoldEvent(TypeBooster type) {
  switch (type) {
    case TypeBooster::Bucket:
      return "booster_basket_for_gold";
    case TypeBooster::Bomb:
      return "booster_bomb_for_gold";
    case TypeBooster::Help:
      return "booster_help_for_gold";
  }
  return "";
}

}  // namespace

void RewardWindow::AfterAwake() {
  BuildOffers();
}

// Entries are read as booster, IsAd, Price, CountBoosters: {Bucket, false, 90, 6} is six buckets
// for 90 gold. The position in a list matters, because OpenWindow gives entry i to row i. The
// price of a video entry is 0 and ClickBuyButton never reads it.
void RewardWindow::BuildOffers() {
  // Video: 3; then 6, 12 and 24 for gold. Help costs twice as much.
  bucketBuyData = {{TypeBooster::Bucket, true, 0, 3},
                   {TypeBooster::Bucket, false, 90, 6},
                   {TypeBooster::Bucket, false, 150, 12},
                   {TypeBooster::Bucket, false, 250, 24}};
  bombBuyData = {{TypeBooster::Bomb, true, 0, 3},
                 {TypeBooster::Bomb, false, 90, 6},
                 {TypeBooster::Bomb, false, 150, 12},
                 {TypeBooster::Bomb, false, 250, 24}};
  helpBuyData = {{TypeBooster::Help, true, 0, 3},
                 {TypeBooster::Help, false, 180, 6},
                 {TypeBooster::Help, false, 300, 12},
                 {TypeBooster::Help, false, 540, 24}};
}

void RewardWindow::Start() {
  RememberRestPosition();
  if (engine::Button* close = closeButton.get()) close->onClick.AddListener(*this, [this] { CloseWindow(); });
}

// Bucket leaves the switch and shares the final return, so a value outside the enum gets the
// bucket list too and the returned reference is always valid.
const std::vector<BuyData>& RewardWindow::OffersFor(TypeBooster type) const {
  switch (type) {
    case TypeBooster::Bomb:
      return bombBuyData;
    case TypeBooster::Help:
      return helpBuyData;
    case TypeBooster::Bucket:
      break;
  }
  return bucketBuyData;
}

// The callback runs before anything is checked, so it is told of the request even when the scene
// has no window to open.
void RewardWindow::OpenWindow(TypeBooster type) {
  if (onOpenWindow) onOpenWindow(type);
  const std::vector<BuyData>& offers = OffersFor(type);
  // A mismatch is only logged. The loop stops at the shorter of the two: with 3 rows and 4 offers
  // the last offer isn't shown, and with 5 rows the fifth keeps what it had.
  if (buyComponents.size() != offers.size())
    engine::Log::Warning("RewardWindow: " + std::to_string(buyComponents.size()) + " rows for " +
                         std::to_string(offers.size()) + " offers");
  for (std::size_t i = 0; i < buyComponents.size() && i < offers.size(); ++i)
    if (BuyComponent* row = buyComponents[i].get()) row->SetData(offers[i]);

  engine::GameObject* backdrop = background.get();
  engine::GameObject* panel = substrate.get();
  if (!backdrop || !panel) {
    engine::Log::Error("RewardWindow: no window in the scene");
    return;
  }
  // Set only once both scene objects are known to exist, so isOpen() stays false after the error
  // above.
  isOpen_ = true;
  // The back key closes it as its close button does.
  WindowStack::Of(scene()).Push(*this, [this] { CloseWindow(); });
  SlideInOverBackdrop(scene());
  // The gold view waits until the 0.3 s slide is over, while CloseWindow hides it at once.
  Timer::Schedule(this, SLIDE_SECONDS, [this] {
    // Not when the window was closed again within the slide.
    if (!isOpen_) return;
    if (GoldController* gold = GoldController::TryInstance()) gold->ShowGoldView();
  });
}

// The flag is cleared first because both the slide's condition and the pending gold timer depend
// on it.
void RewardWindow::CloseWindow() {
  isOpen_ = false;
  WindowStack::Of(scene()).Remove(*this);
  // A window opened again within the slide stays.
  SlideOut(*this, [this] { return !isOpen_; });
  if (GoldController* gold = GoldController::TryInstance()) gold->HideGoldView();
}

void RewardWindow::ClickBuyNotHaveGold() {
  CloseWindow();
}

// The window closes whatever the outcome, including when no video is ready or the gold falls
// short.
void RewardWindow::ClickBuyButton(const BuyData& data) {
  CloseWindow();
  if (data.IsAd) {
    AdManager* ads = AdManager::TryInstance();
    if (!ads || !ads->CanShowReward()) {
      Toast::Show(Toast::AD_NOT_AVAILABLE, NO_AD_MESSAGE_SECONDS);
      return;
    }
    // Reported before the video starts, so this event counts videos begun and not rewards given.
    // The gold event below is reported only after the payment went through.
    AnalyticsEvents::Report(VideoEvent(data.Type));
    // The offer is captured by value, since the reward arrives after this call has returned and
    // the caller's reference may be gone by then.
    ads->ShowRewardEvent.AddListener(*this, [data] {
      if (AdManager* manager = AdManager::TryInstance()) manager->ShowRewardEvent.RemoveAllListeners();
      Grant(data);
    });
    ads->ShowReward();
    return;
  }
  // Gold is never taken for boosters that have nowhere to go.
  if (!HasStock(data.Type)) {
    engine::Log::Error("RewardWindow: no controller for the booster; nothing is bought");
    return;
  }
  GoldController* gold = GoldController::TryInstance();
  // SpendGold is both the test and the payment: on false nothing is granted or reported.
  if (!gold || !gold->SpendGold(data.Price)) return;
  AnalyticsEvents::Report(GoldEvent(data.Type));
  Grant(data);
}

bool RewardWindow::HasStock(TypeBooster type) {
  switch (type) {
    case TypeBooster::Bucket:
      return (BucketController::TryInstance() != nullptr);
    case TypeBooster::Bomb:
      return (BombController::TryInstance() != nullptr);
    case TypeBooster::Help:
      return (HelpController::TryInstance() != nullptr);
  }
  return false;
}

void RewardWindow::Grant(const BuyData& data) {
  switch (data.Type) {
    case TypeBooster::Bucket:
      if (BucketController* bucket = BucketController::Instance())
        bucket->GetRewardBucket(data.CountBoosters);
      break;
    case TypeBooster::Bomb:
      if (BombController* bomb = BombController::Instance()) bomb->GetRewardBomb(data.CountBoosters);
      break;
    case TypeBooster::Help:
      if (HelpController* help = HelpController::Instance()) {
        help->AddHelp(data.CountBoosters);
      }
      break;
  }
}

}  // namespace game
