#pragma once

#include <utility>
#include <vector>

#include "engine/math/vec.h"

namespace game {

class Board;
struct BoardLinks;
class Tile;

// The wrong-number marks: a tap on an unpainted tile of another number tints it with the selected
// colour at half strength and shows its number in red, until it is painted, pushed out by newer
// marks (the last MAX_WRONG_MARKS stay) or the board is left, and may vibrate a phone. Marks are
// not stored; the error layer draws them.
class WrongMarks {
 public:
  static constexpr int MAX_WRONG_MARKS = 20;

  WrongMarks(Board& board, const BoardLinks& links) : board_(board), links_(links) {}

  // The marked tiles, oldest first.
  const std::vector<Tile*>& errorTiles() const { return errorTiles_; }
  bool vibrationEnabled() const { return vibrationEnabled_; }
  void SetVibrationEnabled(bool enabled) { vibrationEnabled_ = enabled; }

  // A wrong tap on `tile` with the current selection: its mark and tint (the oldest mark makes
  // room when there are too many). The tile joins the list through Add.
  void Mark(Tile* tile);
  // Listed once, however often it is marked.
  void Add(Tile* tile);
  // At most once per 0.2 s.
  void VibrateOnError();
  // A painted tile loses its mark; true when it had one.
  bool Remove(Tile* tile) { return !errorTiles_.empty() && RemoveMarked(tile); }
  // Every mark goes (the board is left).
  void Clear();
  // The list forgotten as it is (a new board, after a reset left it empty).
  void Forget() { errorTiles_.clear(); }

  // The colour of a tile's number (red while it carries the wrong-number mark) and of its mark.
  engine::Color LabelColor(const Tile& tile) const;
  engine::Color ErrorColor(const Tile& tile) const;

 private:
  bool RemoveMarked(Tile* tile);
  void ClearWrongMark(Tile* tile);

  Board& board_;
  const BoardLinks& links_;
  std::vector<Tile*> errorTiles_;
  // The colour of each wrong-number mark (the number selected when it was made).
  std::vector<std::pair<const Tile*, engine::Color>> markColors_;
  bool vibrationEnabled_ = false;
  float lastVibrateTime_ = -2147483648.0f;
};

}  // namespace game
