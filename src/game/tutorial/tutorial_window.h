#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/i18n/message.h"
#include "engine/math/vec.h"
#include "game/dialogs/sliding_window.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class LabelTutorial;
class TutorImage;

// The tutorial's window: pages leafed with the Next button or a swipe, closed with the last
// page's button or the close button. It slides in over the dimming backdrop.
class TutorialWindow : public engine::Component, public SlidingWindow {
 public:
  static constexpr const char* NAME_ANIM = "Tutor_";
  static constexpr float SLIDE_TIME = 0.3f;

  // Scene data (with the backdrop and the panel).
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::Text> nextButtonText;
  engine::Ref<TutorImage> tutorImage;
  std::vector<engine::Ref<LabelTutorial>> labels;
  engine::Ref<engine::Text> tutorText;
  std::vector<engine::Message> tutorInfo;
  // The camera through which swipes are measured in world units (screen pixels / 100 without one).
  engine::Ref<engine::Camera> mainCamera;
  // Scene data: run as the window shows, before its page is shown again, so the pages can follow
  // the picture on the board and the screen's shape.
  std::function<void()> onShow;

  engine::Vec3 startSwipePos;
  float minSwipeDistance = 0.2f;
  int counterTutor = 0;

  TutorialWindow()
      : SlidingWindow({.seconds = SLIDE_TIME,
                       .stopsRunningSlide = false,
                       .hideBackdrop = SlideMotion::HideBackdrop::AfterSeconds}) {}

  void ShowWindow();
  void HideWindow();
  void ChangeTutorial();
  bool IsOpen() const;
  // What the close button does (the back key closes the window the same way).
  void CloseEarly();

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vec3 PointerWorld(engine::Vec2 screen) const;
  int pageCount() const { return static_cast<int>(labels.size()); }
};

}  // namespace game
