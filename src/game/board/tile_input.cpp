#include "game/board/tile_input.h"

#include "engine/input/collider_world.h"
#include "game/board/board.h"
#include "game/board/tile.h"

namespace game {

Tile* TileInput::TileAtPointer() const {
  if (!board) return nullptr;
  return board->TileUnder(engine::ColliderWorld::Of(scene()).lastHitPoint());
}

void TileInput::TouchStep() {
  if (!touched_) return;
  touched_->TouchStep();
  if (!touched_->isTouch) touched_ = nullptr;
}

void TileInput::OnPointerDown() {
  pressed_ = TileAtPointer();
  if (pressed_) pressed_->OnPointerDown();
}

void TileInput::OnPointerOver() {
  if (Tile* tile = TileAtPointer()) tile->OnPointerOver();
}

void TileInput::OnPointerUp() {
  Tile* tile = pressed_;
  pressed_ = nullptr;
  // A tile painted since its press (or a board left) hears nothing more of it.
  if (tile && board && !tile->isPainted && tile->board == board) tile->OnPointerUp();
}

}  // namespace game
