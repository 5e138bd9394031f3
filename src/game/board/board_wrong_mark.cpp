#include <algorithm>

#include "engine/core/scene.h"
#include "engine/render/text_label.h"
#include "game/board/board.h"
#include "game/board/tile.h"
#include "game/core/game_state.h"

// The wrong-number mark: a tap on an unpainted tile of another number tints it with the selected
// colour at half strength and shows its number in red, until it is painted, pushed out by newer
// marks (the last MAX_WRONG_MARKS stay) or the board is left. Marks are not stored.
namespace game {

namespace {

constexpr engine::Color WRONG_NUMBER = engine::Color::FromBytes(214, 40, 40);

}  // namespace

void Board::MarkWrongTap(Tile* tile) {
  if (!tile || tile->isPainted || isGameComplete || GameState::selectedNumber < 1) return;
  const bool marked = std::find(errorTiles.begin(), errorTiles.end(), tile) != errorTiles.end();
  if (!marked && static_cast<int>(errorTiles.size()) >= MAX_WRONG_MARKS) {
    Tile* oldest = errorTiles.front();
    errorTiles.erase(errorTiles.begin());
    ClearWrongMark(oldest);
  }
  if (!tile->isErrored && tile->numberText) unmarkedLabelColor_ = tile->numberText->color;
  tile->isErrored = true;
  tile->errorNumber = GameState::selectedNumber;
  tile->errorColor = GameState::selectedColor;
  tile->errorColor.a *= 0.5f;
  if (tile->numberText) tile->numberText->color = WRONG_NUMBER;
  PaintErrorTile(tile);
}

// Also for a tile just painted, which Tile::Paint has already cleared of isErrored.
void Board::ClearWrongMark(Tile* tile) {
  if (!tile) return;
  tile->isErrored = false;
  if (tile->numberText) tile->numberText->color = unmarkedLabelColor_;
}

void Board::ClearWrongMarks() {
  for (Tile* tile : errorTiles) ClearWrongMark(tile);
  errorTiles.clear();
  UpdateErrorMesh();
}

}  // namespace game
