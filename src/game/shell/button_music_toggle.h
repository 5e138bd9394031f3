/*
 * A toggle button whose start and click handlers serve the music setting.
 */
#pragma once

#include "game/shell/t_button.h"

namespace game {

class ButtonMusicToggle : public TButton {
 public:
  void OnButtonClick() override;

 protected:
  void Start() override;
};

}  // namespace game
