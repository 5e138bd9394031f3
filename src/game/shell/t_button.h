#pragma once

#include "engine/image/texture.h"
#include "game/shell/my_button.h"

namespace game {

// TButton: a toggle button (the settings panel's switches).
// The Image on its object shows `on` or `off`. A click plays the sound, flips the state and
// redraws.
class TButton : public MyButton {
 public:
  engine::Sprite on, off;

  bool IsOn() const { return isOn; }
  void SetIsOn(bool value) {
    isOn = value;
    Redraw();
  }

  void OnButtonClick() override;
  void Redraw();

 protected:
  bool isOn = false;
};

}  // namespace game
