#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "game/dialogs/sliding_window.h"
#include "game/economy/daily_data.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class DailyView;

// The seven-day calendar window: the days, the marker on the current one, the claim and close
// buttons. Claiming pays through DailyController; closing leaves the day unclaimed.
class DailyWindow : public engine::Component, public SlidingWindow {
 public:
  static constexpr float SLIDE_SECONDS = 0.3f;

  // Scene data. The panel rests at its scene position (startSubstratePosition, taken when the
  // window starts) and slides to shownPosition (the backdrop's centre unless the scene says) to show.
  std::vector<engine::Ref<DailyView>> views;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> claimButton;
  // Marker of the current day for days 1 to 6, and for day 7.
  engine::Ref<engine::GameObject> currentDailyImage;
  engine::Ref<engine::GameObject> currentDailyBigImage;
  engine::Vec3 shownPosition{0, 0, 0};
  int numberDay = 0;

  DailyWindow()
      : SlidingWindow({.seconds = SLIDE_SECONDS,
                       .stopsRunningSlide = true,
                       .hideBackdrop = SlideMotion::HideBackdrop::AfterSeconds}) {
    DisableUpdates();
  }

  void SetData(const std::vector<DataDaily>& dataDailies, int numberDay);
  void Show();
  void Hide();
  bool isOpen() const { return isOpen_; }

 protected:
  void Start() override;

 private:
  void ClickClaim();

  bool isOpen_ = false;
};

}  // namespace game
