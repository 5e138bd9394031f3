/*
 * Start hooks the Button's click, through a lambda that reaches subclass overrides, to
 * OnButtonClick, which plays the default sound if a Sound instance exists.
 */
#include "game/shell/my_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/shell/sound.h"

namespace game {

void MyButton::Start() {
  if (!button) button = gameObject().GetComponent<engine::Button>();
  if (engine::Button* b = button.get()) clickId_ = b->onClick.AddListener(*this, [this] { OnButtonClick(); });
}

void MyButton::OnButtonClick() {
  if (Sound* sound = Sound::TryInstance()) sound->PlayButton(Sound::Button::Default);
}

}  // namespace game
