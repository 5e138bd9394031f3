/*
 * Runs the break notice on two clocks: Update counts currentTime down frame by frame until a
 * notice is due, then the Tick task counts the seconds shown on it. The countdown's end and the
 * back key both finish in CloseNotice.
 */
#include "game/ads/break_time_window.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/ads/analytics_events.h"
#include "game/ads/c_utils_ads.h"
#include "game/core/c_utils.h"
#include "game/dialogs/window_stack.h"

namespace game {

void BreakTimeWindow::Start() {
  RememberRestPosition();
}

void BreakTimeWindow::StartTimer() {
  currentTime = OPEN_WINDOW_TIME;
  timesIsOn = true;
}

void BreakTimeWindow::Update() {
  if (!timesIsOn) return;
  currentTime -= scene().time().deltaTime();
  if (currentTime > 0) return;
  AdManager* ads = AdManager::Instance();
  if (ads && ads->CanShowInterstitial()) {
    timesIsOn = false;
    OpenNotice();
  } else {
    // No advert can be shown now, so the whole wait starts again: after a miss at 180 seconds the
    // next try comes at about 360.
    currentTime = OPEN_WINDOW_TIME;
  }
}

void BreakTimeWindow::OpenNotice() {
  noticeOpen_ = true;
  // The back key before the countdown ends: no advert and no gold.
  WindowStack::Of(scene()).Push(*this, [this] { CloseByBack(); });
  SlideIn(scene(), engine::Vec3{0, 0, 0});
  currentAdTime = SHOW_AD_TIME;
  ShowTime();
  tick_ = StartTask(Tick());
}

void BreakTimeWindow::CloseByBack() {
  if (!noticeOpen_) return;
  // Without this, Tick would run on to the advert and the gold after the notice had closed.
  StopTask(tick_);
  CloseNotice();
}

void BreakTimeWindow::ShowTime() {
  // The float's plain text: "5", "4", ... "0".
  if (auto* text = timerText.get()) text->text = CUtils::DoubleToString(currentAdTime);
}

// OpenNotice has already shown 5, so five waits show 4, 3, 2, 1 and 0, and the loop ends after
// about five seconds.
engine::Task BreakTimeWindow::Tick() {
  while (true) {
    co_await engine::Seconds(1);
    currentAdTime -= 1;
    ShowTime();
    if (currentAdTime <= 0) break;
  }
  CUtils::ShowInterstitialAd();
  if (addGold) addGold(COUNT_GOLD);
  AnalyticsEvents::Report("break_time_inter");
  CloseNotice();
}

void BreakTimeWindow::CloseNotice() {
  WindowStack::Of(scene()).Remove(*this);
  // The notice counts as open until the panel is back at rest.
  engine::Ref<BreakTimeWindow> self(this);
  // The window may be gone when the slide ends, so the callback checks its Ref first.
  SlideOut(*this, {}, [self] {
    if (auto* w = self.get()) w->noticeOpen_ = false;
  });
}

}  // namespace game
