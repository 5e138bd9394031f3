#pragma once

#include "game/shell/t_button.h"

namespace game {

// The settings switch of PlayOptions::reducedMotion: applied and stored at once.
class ButtonReducedMotionToggle : public TButton {
 public:
  void OnButtonClick() override;

 protected:
  void Start() override;
};

}  // namespace game
