#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vec.h"
#include "engine/task/task.h"

namespace game {

class Board;
class BoardProgress;
class Tile;
class TileStore;
class WrongMarks;

// The bucket and bomb fills: stepped tasks on the board that paint a batch of tiles, wait, and go
// on, so the player sees the fill spread.
class BoardFills {
 public:
  // Bomb area: the midpoint circle of this radius, in tiles.
  static constexpr int BOMB_RADIUS = 10;
  // The batch size of a bucket fill for `unpainted` unpainted tiles in the picture.
  static int BucketBatchSize(int unpainted);

  BoardFills(Board& board, TileStore& tiles, const WrongMarks& marks, BoardProgress& progress)
      : board_(board), tiles_(tiles), marks_(marks), progress_(progress) {}

  // The bomb paints every remaining tile and spends no bomb (the debug menu's switch).
  void EnableTestBomb() { isTestBomb_ = true; }
  bool isTestBomb() const { return isTestBomb_; }
  // A fill from `tile` starts as a stepped task on the board (the painter checks the booster).
  void StartBucket(Tile* tile);
  void StartBomb(Tile* tile);
  engine::Task CoBucket(Tile* tile);
  engine::Task CoBomb(Tile* tile);
  // The bomb's area around the world point (x0, y0): its points (made anew) and the unpainted
  // tiles in it.
  void AddBombTiles(float x0, float y0);
  // Hiding or leaving the board: a fill cut short still ends its booster.
  void StopFills();
  // The board is left.
  void Clear();

  const std::vector<Tile*>& paintBucketTiles() const { return paintBucketTiles_; }
  const std::vector<Tile*>& bombTiles() const { return bombTiles_; }
  const std::vector<engine::Vec2>& positionBombTiles() const { return positionBombTiles_; }

 private:
  Board& board_;
  TileStore& tiles_;
  const WrongMarks& marks_;
  BoardProgress& progress_;
  std::vector<Tile*> paintBucketTiles_, bombTiles_;
  std::vector<engine::Vec2> positionBombTiles_;
  bool isTestBomb_ = false;
  engine::TaskId bucketTask_, bombTask_;
  // A fill has started and not reached its end: a fill cut short (the board left or hidden) must
  // still end its booster, or the booster would count as filling for good and block every tap.
  bool bucketFilling_ = false, bombFilling_ = false;
  // Stamp per tile index for the bomb's one-of-each test, so no per-call clearing is needed.
  std::vector<std::uint32_t> bombStamp_;
  std::uint32_t bombStampValue_ = 0;
};

}  // namespace game
