#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

// The settings window with the four toggles (music, sound, vibration, paint effects). The toggles
// apply and store their settings themselves; the panel only opens and closes.
class SettingsPanel : public engine::Component {
 public:
  static constexpr float SLIDE_SECONDS = 0.3f;
  // Local x of the panel: shown at 0, parked at PARKED_X.
  static constexpr float PARKED_X = 1200;

  // Scene data.
  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::GameObject> substrate;
  engine::Ref<engine::Button> closeButton;

  SettingsPanel() { DisableUpdates(); }

  void Open();
  void Close();
  bool isOpen() const { return isOpen_; }

 protected:
  void Start() override;

 private:
  bool isOpen_ = false;
};

}  // namespace game
