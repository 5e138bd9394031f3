#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/pointer_target.h"

namespace game {

class Board;
class Tile;

// The board's one pointer target, beside the collider of the board's size: it finds the tile under
// the pointer through the pixel grid and hands it press, hover and release as a collider of its
// own would have (the release to the tile pressed, while it is still unpainted).
class TileInput : public engine::Component, public engine::PointerTarget {
 public:
  engine::Ref<Board> board;

  TileInput() { DisableUpdates(); }

  void OnPointerDown() override;
  void OnPointerOver() override;
  void OnPointerUp() override;
  // The board was left: the tile pressed (and touched) is no longer there to release.
  void Forget() {
    pressed_ = nullptr;
    touched_ = nullptr;
  }
  // The one tile whose touch step must run each frame (see Tile).
  void SetTouchedTile(Tile* tile) { touched_ = tile; }
  // Run by the board each frame, while a tile is touched.
  void TouchStep();

 private:
  Tile* TileAtPointer() const;

  // Plain pointers: tiles are the board's packed data, kept by its TileStore while it lives.
  Tile* pressed_ = nullptr;
  Tile* touched_ = nullptr;
};

}  // namespace game
