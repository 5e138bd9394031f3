#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/named_elements.h"
#include "engine/core/ref.h"

namespace game {

class Board;

// The board's tiles as scripts and tools address them: "Tile_X_Y" under the board, the tile of
// picture pixel (X, Y), active while unpainted, with its square the pointer hits and its number.
class BoardTileNames : public engine::Component, public engine::NamedElements {
 public:
  engine::Ref<Board> board;

  BoardTileNames() { DisableUpdates(); }

  int ElementCount() const override;
  Element ElementAt(int index) const override;
  int FindElement(std::string_view name) const override;
  int ElementUnder(engine::Vec2 local) const override;
};

}  // namespace game
