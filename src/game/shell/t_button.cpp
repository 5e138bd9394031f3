/*
 * Flips a two-state button on each click and swaps its picture to match.
 */
#include "game/shell/t_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace game {

void TButton::OnButtonClick() {
  MyButton::OnButtonClick();
  isOn = !isOn;
  Redraw();
}

void TButton::Redraw() {
  engine::Image* image = gameObject().GetComponent<engine::Image>();
  const engine::Sprite& sprite = isOn ? on : off;
  // An unset sprite keeps the old picture, though the state has changed.
  if (image && sprite) image->sprite = sprite;
}

}  // namespace game
