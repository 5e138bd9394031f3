#include "game/shell/button_effects_toggle.h"

#include "game/core/pref_keys.h"
#include "game/shell/effects_controller.h"
#include "game/shell/toggle_setting.h"

namespace game {

void ButtonEffectsToggle::Start() {
  TButton::Start();
  // Read as the effects themselves read it (on unless stored off), so a new player's toggle shows
  // "on" while the effects play.
  isOn = toggle_setting::Read(keys::EFFECTS_KEY, EffectsController::EFFECTS_DEFAULT);
  Redraw();
}

void ButtonEffectsToggle::OnButtonClick() {
  TButton::OnButtonClick();
  toggle_setting::Write(keys::EFFECTS_KEY, isOn);
  if (EffectsController* effects = EffectsController::TryInstance()) effects->effectsIsOn = isOn;
  toggle_setting::Save();
}

}  // namespace game
