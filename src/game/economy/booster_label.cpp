/*
 * Sets a booster label's text and scale from the count alone, with zero and negative counts both
 * showing "+".
 */
#include "game/economy/booster_label.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace game {

void BoosterLabel::Show(engine::Text* label, int count) {
  if (!label) return;
  const bool empty = count <= 0;
  label->text = empty ? "+" : std::to_string(count);
  const float scale = empty ? SCALE_TEXT_PLUS : 1.0f;
  // Set on every call, so a restocked label shrinks from 2.5 back to 1.
  label->transform().SetLocalScale({scale, scale, scale});
}

}  // namespace game
