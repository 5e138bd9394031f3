#include "game/shell/button_vibration_toggle.h"

#include "game/core/pref_keys.h"
#include "game/shell/toggle_setting.h"

namespace game {

void ButtonVibrationToggle::Start() {
  TButton::Start();
  isOn = toggle_setting::Read(keys::VIBRATION_ENABLED, keys::VIBRATION_ENABLED_DEFAULT);
  Redraw();
}

// The board reads the setting each time it opens.
void ButtonVibrationToggle::OnButtonClick() {
  TButton::OnButtonClick();
  toggle_setting::Write(keys::VIBRATION_ENABLED, isOn);
  toggle_setting::Save();
}

}  // namespace game
