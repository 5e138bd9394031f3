#include "game/board/board_fills.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/scene.h"
#include "game/board/board.h"
#include "game/board/board_progress.h"
#include "game/board/tile.h"
#include "game/board/tile_store.h"
#include "game/board/wrong_marks.h"
#include "game/economy/bomb_controller.h"
#include "game/economy/bucket_controller.h"

// The bucket and bomb fills: stepped tasks that paint a batch of tiles, wait, and go on, so the
// player sees the fill spread.
namespace game {

namespace {

// Pause of the bucket between batches: at least until the next frame.
constexpr double BUCKET_PAUSE = 0.002;
// The bomb paints this many tiles and one more per frame.
constexpr int BOMB_TILES_PER_PAUSE = 30;

}  // namespace

int BoardFills::BucketBatchSize(int unpainted) {
  if (unpainted > 6000) return 20;
  if (unpainted > 4000) return 15;
  if (unpainted > 2000) return 10;
  if (unpainted > 1000) return 5;
  return 0;
}

void BoardFills::StartBucket(Tile* tile) {
  bucketTask_ = board_.StartTask(CoBucket(tile));
}

void BoardFills::StartBomb(Tile* tile) {
  bombTask_ = board_.StartTask(CoBomb(tile));
}

engine::Task BoardFills::CoBucket(Tile* tile) {
  bucketFilling_ = true;
  if (auto* bucket = BucketController::TryInstance()) bucket->PaintWithBucket();
  const int number = tile->number;
  paintBucketTiles_.clear();
  for (Tile* t : tiles_.GetNotPaintedTiles())
    if (t->number == number) paintBucketTiles_.push_back(t);
  const int batch = BucketBatchSize(static_cast<int>(tiles_.GetNotPaintedTiles().size()));

  int counter = 0;
  // By index: painting may compact the board's lists, never this one.
  for (std::size_t i = 0; i < paintBucketTiles_.size(); ++i) {
    if (++counter >= batch) {
      counter = 0;
      co_await engine::Seconds(BUCKET_PAUSE);
    }
    paintBucketTiles_[i]->Paint();
  }
  bucketFilling_ = false;
  progress_.Flush(board_.scene().time().time());
  if (auto* bucket = BucketController::TryInstance()) bucket->EndPaintWithBucket();
}

engine::Task BoardFills::CoBomb(Tile* tile) {
  bombFilling_ = true;
  if (auto* bomb = BombController::TryInstance()) bomb->PaintWithBomb(!isTestBomb_);
  std::vector<Tile*> toPaint;
  if (!isTestBomb_) {
    const engine::Vec3 p = board_.TilePosition(*tile);
    AddBombTiles(p.x, p.y);
    toPaint = bombTiles_;
  } else {
    toPaint = tiles_.GetNotPaintedTiles();
  }

  int counter = 0;
  for (Tile* t : toPaint) {
    t->Paint();
    if (counter == BOMB_TILES_PER_PAUSE) {
      counter = 0;
      co_await engine::NextFrame();
    } else {
      ++counter;
    }
  }
  bombFilling_ = false;
  progress_.Flush(board_.scene().time().time());
  if (auto* bomb = BombController::TryInstance()) bomb->EndPaintWithBomb();
}

// The disc comes from the midpoint circle as horizontal runs (rows may be listed twice, as the
// points are); its tiles are found through the pixel grid instead of comparing positions with
// every unpainted tile, which keeps the bomb O(disc) on a board of any size. Offsets that fall off
// the picture, or on pixels that are no tiles, find nothing.
void BoardFills::AddBombTiles(float x0, float y0) {
  constexpr int R = BOMB_RADIUS;
  constexpr int SIDE = 2 * R + 1;
  std::array<bool, SIDE * SIDE> inDisc{};
  positionBombTiles_.clear();
  auto add = [&](int dx, int dy) {
    positionBombTiles_.push_back(
        {x0 + Tile::size * static_cast<float>(dx), y0 + Tile::size * static_cast<float>(dy)});
    inDisc[static_cast<std::size_t>((dy + R) * SIDE + dx + R)] = true;
  };
  int x = R, y = 0, err = 0;
  while (x >= y) {
    for (int dx = -x; dx <= x; ++dx) {
      add(dx, y);
      add(dx, -y);
    }
    for (int dx = -y; dx <= y; ++dx) {
      add(dx, x);
      add(dx, -x);
    }
    if (err <= 0) {
      ++y;
      err += 2 * y + 1;
    }
    if (err > 0) {
      --x;
      err -= 2 * x + 1;
    }
  }

  bombTiles_.clear();
  // The tile whose centre is (x0, y0): tile centres sit at half-tile steps from the board's corner.
  const engine::Vec3 origin = board_.transform().position();
  const int cx = static_cast<int>(std::lround((x0 - origin.x) / Tile::size - 0.5f));
  const int cy = static_cast<int>(std::lround((y0 - origin.y) / Tile::size - 0.5f));

  if (bombStamp_.size() != tiles_.all().size()) {
    bombStamp_.assign(tiles_.all().size(), 0);
    bombStampValue_ = 0;
  }
  if (++bombStampValue_ == 0) {
    std::fill(bombStamp_.begin(), bombStamp_.end(), 0);
    bombStampValue_ = 1;
  }
  for (int dy = -R; dy <= R; ++dy)
    for (int dx = -R; dx <= R; ++dx) {
      if (!inDisc[static_cast<std::size_t>((dy + R) * SIDE + dx + R)]) continue;
      Tile* t = tiles_.TileAt(cx + dx, cy + dy);
      if (!t || t->isPainted) continue;
      std::uint32_t& stamp = bombStamp_[static_cast<std::size_t>(t->index)];
      if (stamp == bombStampValue_) continue;
      stamp = bombStampValue_;
      bombTiles_.push_back(t);
    }
  // In the order of the unpainted list, which is tile order.
  std::sort(bombTiles_.begin(), bombTiles_.end(),
            [](const Tile* a, const Tile* b) { return a->index < b->index; });

  // Marked tiles are unpainted tiles too: they come again at the end (their second paint does
  // nothing).
  for (Tile* t : marks_.errorTiles()) {
    const int dx = t->x - cx, dy = t->y - cy;
    if (dx < -R || dx > R || dy < -R || dy > R) continue;
    if (inDisc[static_cast<std::size_t>((dy + R) * SIDE + dx + R)]) bombTiles_.push_back(t);
  }
}

// The tiles painted so far stay painted; the booster spent at the start stays spent.
void BoardFills::StopFills() {
  if (bucketFilling_) {
    bucketFilling_ = false;
    board_.StopTask(bucketTask_);
    if (auto* bucket = BucketController::TryInstance()) bucket->EndPaintWithBucket();
  }
  if (bombFilling_) {
    bombFilling_ = false;
    board_.StopTask(bombTask_);
    if (auto* bomb = BombController::TryInstance()) bomb->EndPaintWithBomb();
  }
  bucketTask_ = {};
  bombTask_ = {};
}

void BoardFills::Clear() {
  paintBucketTiles_.clear();
  bombTiles_.clear();
}

}  // namespace game
