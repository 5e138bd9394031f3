/*
 * Mirrors the large numbers option of PlayOptions, read at start and set on a click.
 */
#include "game/shell/button_large_numbers_toggle.h"

#include "engine/core/component.h"
#include "game/core/play_options.h"

namespace game {

void ButtonLargeNumbersToggle::Start() {
  TButton::Start();
  isOn = PlayOptions::Of(scene()).largeNumbers();
  Redraw();
}

void ButtonLargeNumbersToggle::OnButtonClick() {
  // The base click precedes the read of isOn below.
  TButton::OnButtonClick();
  PlayOptions::Of(scene()).SetLargeNumbers(isOn);
}

}  // namespace game
