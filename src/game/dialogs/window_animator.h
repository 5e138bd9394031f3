#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace game {

// A clip of the animator: its name and how long it plays.
struct AnimationClip {
  std::string name;
  float length = 0;
};

// The show and hide animation of a dialog or of the toast banner: a small state machine on layer 0.
//   Idle  --trigger "show" or bool "show" = true-->  Show (pops in over showClip)  -->  Idle
//   Idle or Show  --trigger "hide" or bool "show" = false-->  Hide (fades out over hideClip)  -->  Hidden
// Whatever the state, a show starts the pop-in again. The object's CanvasGroup (added when missing)
// carries the fade, so colours with their own alpha (a dimmed backdrop) keep it. Deactivating the
// object resets it to Idle, fully shown, as a freshly enabled animator would be.
class WindowAnimator : public engine::Component {
 public:
  static constexpr std::string_view IDLE = "Idle";
  static constexpr std::string_view SHOW = "Show";
  static constexpr std::string_view HIDE = "Hide";
  static constexpr std::string_view HIDDEN = "Hidden";
  // The parameter names the windows use.
  static constexpr std::string_view SHOW_PARAMETER = "show";
  static constexpr std::string_view HIDE_PARAMETER = "hide";

  AnimationClip showClip{"Show", 0.25f};
  AnimationClip hideClip{"Hide", 0.25f};
  // The scale the pop-in starts from and the fade-out ends at.
  float smallScale = 0.85f;

  WindowAnimator() { DisableUpdates(); }

  // "show" and "hide"; other names are ignored.
  void SetTrigger(std::string_view name);
  // The bool "show": true plays the pop-in, false the fade-out.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // The current state of layer 0.
  const std::string& currentStateName() const { return state_; }
  bool IsInState(std::string_view name) const { return state_ == name; }

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void PlayShow();
  void PlayHide();
  void Stop();
  engine::CanvasGroup& Group();

  std::string state_{IDLE};
  bool show_ = false;
  engine::Tween fade_, scale_;
  engine::Ref<engine::CanvasGroup> group_;
};

}  // namespace game
