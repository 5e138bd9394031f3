/*
 * Ties the switch to the music setting and saves on each click.
 */
#include "game/shell/button_music_toggle.h"

#include "game/core/pref_keys.h"
#include "game/shell/music.h"
#include "game/shell/toggle_setting.h"

namespace game {

void ButtonMusicToggle::Start() {
  TButton::Start();
  isOn = Music::IsEnabled();
  Redraw();
}

void ButtonMusicToggle::OnButtonClick() {
  TButton::OnButtonClick();
  // With no Music instance, the choice is written straight to its key.
  if (Music* music = Music::TryInstance()) {
    music->SetEnabled(isOn, true);
  } else {
    toggle_setting::Write(keys::MUSIC_ENABLED, isOn);
  }
  toggle_setting::Save();
}

}  // namespace game
