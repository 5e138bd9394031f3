/*
 * Keeps the open picture's tiles in parallel lists and answers lookups by pixel, by point and by
 * number. A load runs SetPictures and Clear, then Reserve, then the colours and tiles, because
 * Reserve sizes the pixel grid from the picture's side and adding a tile writes into that grid.
 * Painting only counts stale entries of the unpainted list, so readers here either compact it
 * first or skip painted tiles. Releasing the tiles empties the grid but keeps counts, statuses and
 * pixels.
 */
#include "game/board/tile_store.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/board/tile.h"

namespace game {

void TileStore::SetPictures(std::shared_ptr<engine::Texture> color, std::shared_ptr<engine::Texture> gray) {
  colorImage_ = std::move(color);
  grayImage_ = std::move(gray);
  // Taken from the colour image alone, which must not be null; the grid is laid out as a square of
  // this side.
  size_ = colorImage_->width();
}

Tile* TileStore::TileAt(int x, int y) const {
  // The size outlives ReleaseTiles while the grid does not, so the empty check keeps lookups in
  // range after the board was left.
  if (x < 0 || y < 0 || x >= size_ || y >= size_ || grid_.empty()) return nullptr;
  const int index = grid_[static_cast<std::size_t>(y) * size_ + x];
  return index < 0 ? nullptr : tiles_[static_cast<std::size_t>(index)];
}

namespace {

bool IsHighlighted(const Board* owner, const Tile& tile) {
  return tile.board == owner && tile.lifted;
}

}  // namespace

engine::Vec3 TileStore::TileLocalPosition(const Tile& tile) const {
  return {(static_cast<float>(tile.x) + 0.5f) * Tile::size, (static_cast<float>(tile.y) + 0.5f) * Tile::size,
          IsHighlighted(owner_, tile) ? -1.0f : 0.0f};
}

Tile* TileStore::TileUnderLocal(engine::Vec2 local) const {
  const float fx = local.x / Tile::size, fy = local.y / Tile::size;
  // Floor, not a plain cast: -0.5 must become -1, which TileAt rejects, where truncation would
  // give column 0.
  const int x = static_cast<int>(std::floor(fx)), y = static_cast<int>(std::floor(fy));
  // On an edge the tiles on both sides are candidates (the highlighted one wins, else the one
  // beyond the edge); elsewhere the one tile there.
  Tile* best = nullptr;
  // With fx exactly 3 columns 2 and 3 are tried, with 3.4 only column 3; a corner point tries four
  // tiles.
  for (int dx = (fx == static_cast<float>(x) ? -1 : 0); dx <= 0; ++dx)
    for (int dy = (fy == static_cast<float>(y) ? -1 : 0); dy <= 0; ++dy) {
      Tile* t = TileAt(x + dx, y + dy);
      if (!t || t->isPainted) continue;
      if (!best || (IsHighlighted(owner_, *t) && !IsHighlighted(owner_, *best))) best = t;
    }
  return best;
}

std::vector<Tile*>& TileStore::GetNotPaintedTiles() {
  CompactNotPainted();
  return notPaintedTiles_;
}

void TileStore::CompactNotPainted() {
  if (notPaintedStale_ == 0) return;
  // Keeps the order of the remaining tiles, so the list stays in tile order.
  std::erase_if(notPaintedTiles_, [](const Tile* t) { return t->isPainted; });
  notPaintedStale_ = 0;
}

std::vector<const Tile*> TileStore::UnpaintedTilesOf(int number) const {
  std::vector<const Tile*> found;
  // The list may still hold tiles painted since it was last compacted.
  for (const Tile* tile : notPaintedTiles_)
    if (!tile->isPainted && tile->number == number) found.push_back(tile);
  return found;
}

const DataTiles* TileStore::GetDataTiles(int number) const {
  for (const DataTiles& d : dataTiles_)
    if (d.Number == number) return &d;
  return nullptr;
}

int TileStore::GetCountNotPaintedTiles(int number) const {
  // A find instead of operator[], which would insert an entry and make CountsUnpainted true for
  // that number.
  auto it = numTiles_.find(number);
  return it == numTiles_.end() ? 0 : it->second;
}

std::vector<int> TileStore::GetCompletePainting() const {
  std::vector<int> complete;
  for (int n = 1; n <= static_cast<int>(colors_.size()); ++n)
    // A number finished in play keeps its entry at 0; one finished before the load has none.
    if (GetCountNotPaintedTiles(n) == 0) complete.push_back(n);
  return complete;
}

int TileStore::GetSelectedNumber() const {
  const int k = static_cast<int>(colors_.size());
  // The map runs in ascending order, so the first match is the smallest number.
  for (const auto& [number, count] : numTiles_)
    if (number >= 1 && number <= k && count != 0) return number;
  return -1;
}

void TileStore::Clear() {
  dataTiles_.clear();
  tiles_.clear();
  numTiles_.clear();
  colors_.clear();
  paintedTiles_.clear();
  notPaintedTiles_.clear();
  notPaintedStale_ = 0;
  tileStatus_.clear();
}

void TileStore::Reserve(int count) {
  const auto n = static_cast<std::size_t>(count);
  tiles_.reserve(n);
  notPaintedTiles_.reserve(n);
  // Emptied here and not in Clear or ReleaseTiles, so the pixels of the last picture stay readable
  // until the next one is built.
  tilePixel_.clear();
  tilePixel_.reserve(n);
  grid_.assign(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_), -1);
}

void TileStore::AddNumber(engine::Color color) {
  colors_.push_back(color);
  // The colour is pushed first, so the new size is the number itself: the first colour becomes
  // number 1.
  dataTiles_.push_back({static_cast<int>(colors_.size()), 0, 0});
}

void TileStore::SetUnpaintedCounts(const std::vector<int>& unpaintedOf) {
  // Counts {3, 0, 5} give entries for numbers 1 and 3 only; number 2 gets none and so reads as
  // finished before the load.
  for (std::size_t i = 0; i < unpaintedOf.size(); ++i)
    if (unpaintedOf[i] > 0) numTiles_[static_cast<int>(i) + 1] = unpaintedOf[i];
}

void TileStore::SetCounts(std::vector<engine::Color> colors, std::vector<DataTiles> counts) {
  colors_ = std::move(colors);
  dataTiles_ = std::move(counts);
}

void TileStore::AddUnpaintedTile(const Tile* tile) {
  ++numTiles_[tile->number];
}

void TileStore::ReleaseTiles() {
  tiles_.clear();
  paintedTiles_.clear();
  notPaintedTiles_.clear();
  notPaintedStale_ = 0;
  grid_.clear();
}

}  // namespace game
