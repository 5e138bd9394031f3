#include "game/shell/button_sound_toggle.h"

#include "game/core/pref_keys.h"
#include "game/shell/sound.h"
#include "game/shell/toggle_setting.h"

namespace game {

void ButtonSoundToggle::Start() {
  TButton::Start();
  isOn = Sound::IsEnabled();
  Redraw();
}

void ButtonSoundToggle::OnButtonClick() {
  // The click is heard with the old setting: switching sound off still clicks, switching it on
  // is silent.
  TButton::OnButtonClick();
  if (Sound* sound = Sound::TryInstance()) {
    sound->SetEnabled(isOn);
  } else {
    toggle_setting::Write(keys::SOUND_ENABLED, isOn);
  }
  toggle_setting::Save();
}

}  // namespace game
