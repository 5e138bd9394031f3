/*
 * Keeps the gold balance in the store and mirrors it on the display. AddGold and SpendGold both
 * read the balance, compute in 64 bits and finish in StoreGold, which clamps, saves and redraws.
 * When the display may hide, a positive payment also runs ShowPayment, which reveals it, flies the
 * coin and schedules hiding it again. The two level rewards end in AddGold, the video one through
 * a listener on the ad manager's reward event.
 */
#include "game/economy/gold_controller.h"

#include <climits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/ads/analytics_events.h"
#include "game/core/c_utils.h"
#include "game/core/play_options.h"
#include "game/core/scene_store.h"
#include "game/dialogs/toast.h"
#include "game/economy/booster_button.h"
#include "game/economy/reward_window.h"
#include "game/shell/timer.h"

namespace game {

int GoldController::GetGold() const {
  return CUtils::GetCount(SceneStore(*this), GOLD_KEY, START_COUNT_GOLD);
}

void GoldController::StoreGold(long long value) {
  engine::Prefs* prefs = SceneStore(*this);
  if (!prefs) {
    engine::Log::Error("GoldController: no store; the balance is not changed");
    return;
  }
  // The sum arrives widened, so 2147483640 plus 20 ends at INT_MAX, 2147483647, instead of
  // overflowing.
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  prefs->SetInt(GOLD_KEY, static_cast<int>(value));
  prefs->Save();
  ShowBalance();
}

void GoldController::AddGold(int value) {
  StoreGold(static_cast<long long>(GetGold()) + value);
  if (value > 0 && CanHideView()) ShowPayment();
}

void GoldController::ShowPayment() {
  engine::GameObject* view = goldButton.get();
  if (!view) return;
  ShowGoldView();
  // Each payment takes its own number: if payment 2 starts while the timer of payment 1 runs, that
  // timer compares 1 with 2 and leaves the display on.
  const int moment = ++moment_;
  engine::TweenManager& tweens = engine::TweenManager::Of(scene());
  engine::Ref<engine::Text> amount = goldText;
  // Holds a Ref, not a raw pointer, since the text may be gone by the time the coin lands.
  auto land = [amount] { booster::Bump(amount.get()); };
  engine::GameObject* coin = flyingCoin.get();
  engine::GameObject* from = flightStart.get();
  if (coin && from && !PlayOptions::Of(scene()).reducedMotion()) {
    // Stops a flight still running from an earlier payment, so that two tweens do not move the
    // same coin.
    tweens.KillAll(*coin);
    coin->transform().SetPosition(from->transform().position());
    coin->SetActive(true);
    engine::Ref<engine::GameObject> coinRef(coin);
    tweens.Move(*coin, view->transform().position(), FLY_SECONDS).OnComplete([coinRef, land] {
      if (engine::GameObject* c = coinRef.get()) c->SetActive(false);
      land();
    });
  } else {
    land();
  }
  // Fires 2.0 seconds after the payment: 0.6 for the flight and 1.4 on screen.
  Timer::Schedule(this, FLY_SECONDS + MOMENT_SECONDS, [this, moment] {
    // A later payment keeps the display for its own moment; the booster offers keep it while open.
    if (moment != moment_) return;
    if (RewardWindow* offers = RewardWindow::TryInstance(); offers && offers->isOpen()) return;
    HideGoldView();
  });
}

bool GoldController::SpendGold(int value) {
  int balance = GetGold();
  // A negative amount is refused because subtracting it would add gold: spending -5 from 40 would
  // store 45.
  if (value < 0 || value > balance) {
    engine::Log::Warning("GoldController: refused to spend " + std::to_string(value) + " of a balance of " +
                         std::to_string(balance));
    return false;
  }
  StoreGold(static_cast<long long>(balance) - value);
  return true;
}

void GoldController::Start() {
  ShowBalance();
}

void GoldController::ShowBalance() {
  if (engine::Text* text = goldText.get()) text->text = std::to_string(GetGold());
}

void GoldController::ShowGoldView() {
  ShowBalance();
  if (engine::GameObject* view = goldButton.get()) view->SetActive(true);
}

void GoldController::HideGoldView() {
  if (!CanHideView()) return;
  if (engine::GameObject* view = goldButton.get()) view->SetActive(false);
}

void GoldController::SetOnBoardScreen(bool onBoard) {
  GoldController* gold = TryInstance();
  if (!gold) return;
  // Set before the calls below, because HideGoldView asks CanHideView and would otherwise still
  // see the previous screen.
  if (gold->setCanHideGoldView) gold->setCanHideGoldView(onBoard);
  if (onBoard) {
    gold->HideGoldView();
  } else {
    gold->ShowGoldView();
  }
}

void GoldController::WinLevel() {
  AnalyticsEvents::Report("next_level_button_reward");
  AddGold(WIN_LEVEL_GOLD);
}

void GoldController::WinLevelReward() {
  AdManager* ads = AdManager::TryInstance();
  if (!ads || !ads->CanShowReward()) {
    Toast::Show(Toast::AD_NOT_AVAILABLE, NO_AD_MESSAGE_SECONDS);
    return;
  }
  AnalyticsEvents::Report("next_level_button");
  engine::Ref<GoldController> self(this);
  ads->ShowRewardEvent.RemoveListener(rewardListener_);
  rewardListener_ = ads->ShowRewardEvent.AddListener(*this, [self] {
    if (AdManager* manager = AdManager::TryInstance()) manager->ShowRewardEvent.RemoveAllListeners();
    if (GoldController* gold = self.get()) gold->AddGold(WIN_LEVEL_GOLD_REWARD);
  });
  // Requested only after the listener is attached, so it is in place when the event fires.
  ads->ShowReward();
}

}  // namespace game
