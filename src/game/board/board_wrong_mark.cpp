#include <algorithm>

#include "engine/core/scene.h"
#include "game/board/board.h"
#include "game/board/tile.h"
#include "game/core/game_state.h"
#include "game/core/play_options.h"

// The wrong-number mark: a tap on an unpainted tile of another number tints it with the selected
// colour at half strength and shows its number in red, until it is painted, pushed out by newer
// marks (the last MAX_WRONG_MARKS stay) or the board is left. Marks are not stored.
namespace game {

namespace {

constexpr engine::Color WRONG_NUMBER = engine::Color::FromBytes(214, 40, 40);
constexpr engine::Color HIGH_CONTRAST_NUMBER = engine::Color::FromBytes(16, 10, 22);

}  // namespace

void Board::MarkWrongTap(Tile* tile) {
  if (!tile || tile->isPainted || isGameComplete || GameState::selectedNumber < 1) return;
  const bool marked = std::find(errorTiles.begin(), errorTiles.end(), tile) != errorTiles.end();
  if (!marked && static_cast<int>(errorTiles.size()) >= MAX_WRONG_MARKS) {
    Tile* oldest = errorTiles.front();
    errorTiles.erase(errorTiles.begin());
    ClearWrongMark(oldest);
  }
  tile->isErrored = true;
  tile->errorNumber = GameState::selectedNumber;
  engine::Color tint = GameState::selectedColor;
  tint.a *= 0.5f;
  auto it =
      std::find_if(markColors_.begin(), markColors_.end(), [&](const auto& m) { return m.first == tile; });
  if (it != markColors_.end())
    it->second = tint;
  else
    markColors_.emplace_back(tile, tint);
  PaintErrorTile(tile);
}

engine::Color Board::LabelColor(const Tile& tile) const {
  if (tile.isErrored) return WRONG_NUMBER;
  // High contrast: numbers in near black, whatever the template's ink.
  return PlayOptions::Of(scene()).highContrast() ? HIGH_CONTRAST_NUMBER : tileLook().labelColor;
}

engine::Color Board::ErrorColor(const Tile& tile) const {
  for (const auto& [marked, tint] : markColors_)
    if (marked == &tile) return tint;
  return tileLook().errorColor;
}

// Also for a tile just painted, which Tile::Paint has already cleared of isErrored.
void Board::ClearWrongMark(Tile* tile) {
  if (!tile) return;
  tile->isErrored = false;
  std::erase_if(markColors_, [&](const auto& m) { return m.first == tile; });
}

void Board::ClearWrongMarks() {
  for (Tile* tile : errorTiles) ClearWrongMark(tile);
  errorTiles.clear();
  markColors_.clear();
  UpdateErrorMesh();
}

}  // namespace game
