/*
 * Tracks wrongly tapped tiles in two lists, one for the order of the marks and one for their
 * tints, next to the flags on the tiles themselves. Mark makes room and sets flag and tint, and
 * Add must follow to list the tile. Removal goes through ClearWrongMark, which resets flag and
 * tint but leaves the list to its caller.
 */
#include "game/board/wrong_marks.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "game/board/board.h"
#include "game/board/board_links.h"
#include "game/board/tile.h"
#include "game/board/tile_pooler.h"
#include "game/core/game_state.h"
#include "game/core/play_options.h"

namespace game {

namespace {

constexpr engine::Color WRONG_NUMBER = engine::Color::FromBytes(214, 40, 40);
constexpr engine::Color HIGH_CONTRAST_NUMBER = engine::Color::FromBytes(16, 10, 22);
constexpr double VIBRATE_INTERVAL = 0.2;

}  // namespace

void WrongMarks::Mark(Tile* tile) {
  const bool marked = std::find(errorTiles_.begin(), errorTiles_.end(), tile) != errorTiles_.end();
  // With 20 tiles listed a new one pushes out the front, leaving 19 until Add brings it back to
  // 20. Marking a listed tile again evicts nothing and keeps its place in the order.
  if (!marked && static_cast<int>(errorTiles_.size()) >= MAX_WRONG_MARKS) {
    Tile* oldest = errorTiles_.front();
    errorTiles_.erase(errorTiles_.begin());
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
}

void WrongMarks::Add(Tile* tile) {
  if (std::find(errorTiles_.begin(), errorTiles_.end(), tile) == errorTiles_.end())
    errorTiles_.push_back(tile);
}

void WrongMarks::VibrateOnError() {
  const double now = board_.scene().time().time();
  // The start value lies far in the past, so the first error passes.
  if (now - lastVibrateTime_ <= VIBRATE_INTERVAL) return;
  if (auto* device = board_.scene().GetService<engine::Device>()) device->Vibrate();
  // Noted even when no device service exists.
  lastVibrateTime_ = static_cast<float>(now);
}

bool WrongMarks::RemoveMarked(Tile* tile) {
  auto it = std::find(errorTiles_.begin(), errorTiles_.end(), tile);
  if (it == errorTiles_.end()) return false;
  errorTiles_.erase(it);
  ClearWrongMark(tile);
  return true;
}

engine::Color WrongMarks::LabelColor(const Tile& tile) const {
  // Reached only without a mark, so the red of a wrong number also wins over high contrast.
  if (tile.isErrored) return WRONG_NUMBER;
  // High contrast: numbers in near black, whatever the template's ink.
  return PlayOptions::Of(board_.scene()).highContrast() ? HIGH_CONTRAST_NUMBER : links_.tileLook().labelColor;
}

engine::Color WrongMarks::ErrorColor(const Tile& tile) const {
  for (const auto& [marked, tint] : markColors_)
    if (marked == &tile) return tint;
  // A tile without a stored tint, such as one listed through Add alone, gets the template's
  // colour.
  return links_.tileLook().errorColor;
}

// Also for a tile just painted, which Tile::Paint has already cleared of isErrored.
void WrongMarks::ClearWrongMark(Tile* tile) {
  if (!tile) return;
  tile->isErrored = false;
  std::erase_if(markColors_, [&](const auto& m) { return m.first == tile; });
}

void WrongMarks::Clear() {
  // Safe to iterate, since ClearWrongMark never touches errorTiles_.
  for (Tile* tile : errorTiles_) ClearWrongMark(tile);
  errorTiles_.clear();
  markColors_.clear();
}

}  // namespace game
