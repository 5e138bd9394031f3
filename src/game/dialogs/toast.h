#pragma once

#include <deque>
#include <string>

#include "engine/core/ref.h"
#include "engine/i18n/message.h"
#include "game/dialogs/window_animator.h"
#include "game/shell/singleton.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// Short messages in a small banner, one at a time in the order they were asked for: each is shown
// for its own time, then hidden over HIDE_SECONDS before the next one comes up. A message that
// names something of one screen (the export of the board's picture) belongs to it: it is dropped
// when it is asked for, or its turn comes, on another screen, and one showing goes at once when the
// screen changes; the others go on in their order.
class Toast : public Singleton<Toast, SingletonPolicy::Latest> {
 public:
  struct AToast {
    engine::Message msg;
    float time = 0;
    // The screen the message belongs to; empty: any.
    std::string screen;
  };

  // The screens, as the game controller names them when it changes between them.
  static constexpr const char* HOME_SCREEN = "home";
  static constexpr const char* BOARD_SCREEN = "board";

  // The game's own messages.
  static constexpr engine::MessageText AD_NOT_AVAILABLE = engine::Msg("Ad is not available at the moment");
  static constexpr engine::MessageText AD_NOT_AVAILABLE_WAIT =
      engine::Msg("Ad is not available now, please wait..");
  static constexpr float DEFAULT_SECONDS = 1.5f;

  // The text gets a layout pass before the banner is sized to it.
  static constexpr float LAYOUT_DELAY = 0.1f;
  static constexpr float HIDE_SECONDS = 1.0f;
  static constexpr float PADDING_WIDTH = 30;
  static constexpr float PADDING_HEIGHT = 28;

  // Scene data: the banner's background (sized to the text) and the rectangle holding the text.
  engine::Ref<engine::RectTransform> backgroundTransform;
  engine::Ref<engine::RectTransform> messageTransform;
  // Defaults to the WindowAnimator on the same object.
  engine::Ref<WindowAnimator> anim;

  bool isShowing = false;
  std::deque<AToast> queue;

  Toast() { DisableUpdates(); }

  // Shown in the player's language (and following a change of it); logged in English.
  void ShowMessage(engine::Message msg, float time, std::string screen = {});
  // The scene's toast shows the message; without one the message is only logged.
  static void Show(engine::Message msg, float time = DEFAULT_SECONDS);
  // A message of `screen`'s (see above).
  static void ShowOn(std::string screen, engine::Message msg, float time = DEFAULT_SECONDS);
  // The screen now shown: messages of another screen leave the queue, and one showing goes.
  static void EnterScreen(std::string screen);
  const std::string& screen() const { return screen_; }

 protected:
  void AfterAwake() override;

 private:
  void ShowOldest();
  void ShowRecord(const AToast& record);
  void FitBackground();
  void HideStep();
  void CompleteHiding();
  void SetChildrenActive(bool active);
  engine::Text* MessageText() const;
  bool BelongsHere(const AToast& record) const { return record.screen.empty() || record.screen == screen_; }

  std::string screen_ = HOME_SCREEN;
  // The showing's number: the delayed steps of a showing cut short find a newer one and do nothing.
  int showing_ = 0;
  AToast shown_;
};

}  // namespace game
