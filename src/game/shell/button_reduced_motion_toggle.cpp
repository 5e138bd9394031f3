/*
 * Shows the reduced motion option of PlayOptions and sets it on a click.
 */
#include "game/shell/button_reduced_motion_toggle.h"

#include "engine/core/component.h"
#include "game/core/play_options.h"

namespace game {

void ButtonReducedMotionToggle::Start() {
  TButton::Start();
  isOn = PlayOptions::Of(scene()).reducedMotion();
  Redraw();
}

void ButtonReducedMotionToggle::OnButtonClick() {
  // Handled before isOn is passed on below.
  TButton::OnButtonClick();
  PlayOptions::Of(scene()).SetReducedMotion(isOn);
}

}  // namespace game
