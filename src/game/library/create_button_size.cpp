/*
 * Compares the wanted side each frame with the last one applied and resizes only on a change. A
 * cellSize of 300 gives 270, so the card becomes 298 with both borders.
 */
#include "game/library/create_button_size.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "game/library/game_controller.h"

namespace game {

void CreateButtonSize::Update() {
  const GameController* controller = GameController::TryInstance();
  const float side = std::min(0.9f * (controller ? controller->cellSize : 0), MAX_SIDE);
  if (side == applied_ || side <= 0) return;
  applied_ = side;
  if (engine::RectTransform* rect = card.get()) rect->SetSize({side + 2 * BORDER, side + 2 * BORDER});
}

}  // namespace game
