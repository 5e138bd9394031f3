#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "engine/task/task.h"
#include "game/dialogs/sliding_window.h"
#include "game/shell/singleton.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// After OPEN_WINDOW_TIME seconds on a picture opened from the library, a notice counts down
// SHOW_AD_TIME seconds, then asks for an interstitial and pays COUNT_GOLD gold (also when no
// advert could be shown). At most one notice per opened picture.
class BreakTimeWindow : public Singleton<BreakTimeWindow>, public SlidingWindow {
 public:
  static constexpr float OPEN_WINDOW_TIME = 180;
  static constexpr float SHOW_AD_TIME = 5;
  static constexpr int COUNT_GOLD = 5;
  static constexpr float SLIDE_TIME = 0.3f;

  // Scene data (with the backdrop and the panel): the countdown text.
  engine::Ref<engine::Text> timerText;
  // Where the gold goes: the wallet's AddGold, bound by PayBreakTimeIntoWallet (game/economy, above
  // the adverts); unbound, no gold is paid.
  std::function<void(int)> addGold;

  bool timesIsOn = false;
  float currentTime = 0;
  float currentAdTime = 0;

  BreakTimeWindow()
      : SlidingWindow({.seconds = SLIDE_TIME,
                       .stopsRunningSlide = false,
                       .hideBackdrop = SlideMotion::HideBackdrop::OnArrival}) {}

  // A library picture was opened: the timer runs from OPEN_WINDOW_TIME.
  void StartTimer();
  // Back home: the timer stops.
  void StopTimer() { timesIsOn = false; }

  bool isNoticeOpen() const { return noticeOpen_; }
  // The back key: the notice slides away before its countdown ends, with no advert and no gold.
  void CloseByBack();

 protected:
  void Start() override;
  void Update() override;

 private:
  void OpenNotice();
  engine::Task Tick();
  void ShowTime();
  void CloseNotice();

  bool noticeOpen_ = false;
  engine::TaskId tick_;
};

}  // namespace game
