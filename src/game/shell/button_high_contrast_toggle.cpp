/*
 * Loads the switch from PlayOptions at start and hands its state back after a click.
 */
#include "game/shell/button_high_contrast_toggle.h"

#include "engine/core/component.h"
#include "game/core/play_options.h"

namespace game {

void ButtonHighContrastToggle::Start() {
  TButton::Start();
  isOn = PlayOptions::Of(scene()).highContrast();
  Redraw();
}

void ButtonHighContrastToggle::OnButtonClick() {
  // Runs first because isOn is read after it.
  TButton::OnButtonClick();
  PlayOptions::Of(scene()).SetHighContrast(isOn);
}

}  // namespace game
