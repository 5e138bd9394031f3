#pragma once

#include "game/shell/t_button.h"

namespace game {

// The settings switch of PlayOptions::highContrast: applied and stored at once.
class ButtonHighContrastToggle : public TButton {
 public:
  void OnButtonClick() override;

 protected:
  void Start() override;
};

}  // namespace game
