#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/i18n/message.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The notice for a tap on a locked level: which level's pictures to finish first, and a way
// straight to the next unfinished one.
class LockedLevelWindow : public engine::Component {
 public:
  static constexpr float SLIDE_SECONDS = 0.3f;
  static constexpr float PARKED_X = 1000;

  // Scene data.
  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::GameObject> substrate;
  engine::Ref<engine::Text> descriptionText;
  engine::Ref<engine::Button> finishPictureButton;
  engine::Ref<engine::Button> closeButton;
  // Runs before the notice hides when the player goes to finish a picture (the scene closes the
  // map window there, so that no window stays over the board).
  std::function<void()> onFinishPicture;

  LockedLevelWindow() { DisableUpdates(); }

  // "To unlock SeaTower level you should finish all pictures from BeachClub level (28 left)", with
  // the level names as the player's language writes them.
  static engine::Message Description(const std::string& nameTryOpenLevel, const std::string& nameCurrentLevel,
                                     int countLeft);

  void OpenWindow(const std::string& nameTryOpenLevel, const std::string& nameCurrentLevel, int countLeft);
  void HideWindow();
  void ClickFinishPicture();
  bool isOpen() const { return isOpen_; }

 protected:
  void Start() override;

 private:
  bool isOpen_ = false;
};

}  // namespace game
