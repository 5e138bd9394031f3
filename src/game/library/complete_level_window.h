#pragma once

#include "engine/core/ref.h"
#include "game/shell/singleton.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
}  // namespace engine

namespace game {

// The window shown when the last picture of a map level is finished: a puff of smoke, the
// finished level's badge fading in, then the button that goes on to the next level.
class CompleteLevelWindow : public Singleton<CompleteLevelWindow> {
 public:
  static constexpr float IMAGE_DELAY = 0.7f;
  static constexpr float IMAGE_FADE = 0.5f;
  static constexpr float BUTTON_DELAY = 0.8f;
  static constexpr float CLOSE_FADE = 0.2f;

  // Scene data.
  engine::Ref<engine::GameObject> background, smokeEffect, completeImage;
  engine::Ref<engine::Button> nextLevelButton;
  engine::Ref<engine::AudioSource> source;

  CompleteLevelWindow() { DisableUpdates(); }

  void Show();
  void ClickNextLevel();
  bool isOpen() const;

 protected:
  void AfterAwake() override;
};

}  // namespace game
