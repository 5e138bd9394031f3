#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_event.h"
#include "game/dialogs/dialog_type.h"
#include "game/dialogs/window_animator.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// A modal dialog made from a template for one showing and destroyed when it closes.
//   Show   activates the object; from the animator's Idle state it plays "show" and reports opened
//   Close  plays "hide" and destroys the object after the clip (at once when the animator is
//          busy or there is no hiding clip), then reports closed
//   Hide   deactivates it without closing (a dialog stacked under another)
// The back key closes the dialog on top when enableEscape is set.
class Dialog : public engine::Component {
 public:
  // Defaults to the WindowAnimator on the same object.
  engine::Ref<WindowAnimator> anim;
  // Its length is how long the hide animation plays before the object goes.
  std::optional<AnimationClip> hidingAnimation;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> message;

  engine::UiEvent<Dialog&> onDialogOpened;
  engine::UiEvent<Dialog&> onDialogClosed;
  // Raised once the object has been destroyed.
  engine::UiEvent<> onDialogCompleteClosed;
  // For a close button of the dialog's own; the framework never raises it.
  engine::UiEvent<Dialog&> onButtonCloseClicked;

  DialogType dialogType = DialogType::QuitGame;
  bool enableAd = true;
  bool enableEscape = true;
  bool isShowing = false;

  // The delay between showing and asking for an interstitial.
  static constexpr float AD_DELAY = 0.1f;

  virtual void Show();
  virtual void Close();
  void Hide();
  bool IsIdle() const;
  bool IsShowing() const { return isShowing; }
  // The default button sound.
  void PlayButton();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  virtual void OnDialogCompleteClosed();

 private:
  void DoClose();
  bool OnTop() const;

  engine::UiEvent<>::Id completeClosedId_ = 0;
};

}  // namespace game
