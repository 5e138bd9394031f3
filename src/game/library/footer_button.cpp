/*
 * Turns a click into a tab number and hands it to GameController, which answers by calling
 * SetActive on its buttons.
 */
#include "game/library/footer_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/library/game_controller.h"

namespace game {

void FooterButton::OnClick() {
  if (GameController* controller = GameController::TryInstance()) controller->OnTabClick(Index());
}

void FooterButton::SetActive(bool active) {
  if (engine::Image* image = icon.get()) {
    // An unset sprite leaves the present picture in place, and the colour alone then shows the
    // state.
    if (const engine::Sprite& sprite = active ? iconOn : iconOff) image->sprite = sprite;
    image->color = active ? colorOn : colorOff;
  }
  if (engine::Text* label = text.get()) label->color = active ? colorOn : colorOff;
}

// Siblings of every kind count, so their order must match the controller's tab lists.
int FooterButton::Index() const {
  const engine::GameObject* parent = gameObject().parent();
  if (!parent) return 0;
  int i = 0;
  for (const auto& child : parent->children()) {
    if (child.get() == &gameObject()) return i;
    ++i;
  }
  return 0;
}

}  // namespace game
