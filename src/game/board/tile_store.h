#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/image/texture.h"
#include "engine/math/vec.h"
#include "game/board/data_tiles.h"
#include "game/board/tile.h"

namespace game {

class Board;

// The open picture's tiles and their counts: the records in tile order, which are painted and
// which not, the stored status per tile, the unpainted count per number, the colours and the
// counts of the load. The loader fills it, painting moves tiles across, leaving the board empties
// it. The lists hold raw pointers: a handle per tile would cost what a board of 65,536 tiles,
// painted in O(1), cannot pay (the pool keeps the records at stable addresses).
class TileStore {
 public:
  explicit TileStore(const Board& owner) : owner_(&owner) {}

  // The picture being built: its two images and its side in pixels.
  void SetPictures(std::shared_ptr<engine::Texture> color, std::shared_ptr<engine::Texture> gray);
  const std::shared_ptr<engine::Texture>& colorImage() const { return colorImage_; }
  const std::shared_ptr<engine::Texture>& grayImage() const { return grayImage_; }
  int size() const { return size_; }

  // Every tile in tile order (x outer, y inner); a tile's index is its place here.
  const std::vector<Tile*>& all() const { return tiles_; }
  bool empty() const { return tiles_.empty(); }
  int count() const { return static_cast<int>(tiles_.size()); }
  // Tiles painted so far, in the order they were painted (the load's first).
  const std::vector<Tile*>& painted() const { return paintedTiles_; }
  int UnpaintedCount() const { return count() - static_cast<int>(paintedTiles_.size()); }
  // The tile at picture pixel (x, y), or none (no tile there, or outside the picture).
  Tile* TileAt(int x, int y) const;

  // Whether the tile is one of this picture's (not one of an earlier picture, waiting in the pool).
  bool Holds(const Tile* tile) const {
    return tile && tile->index >= 0 && static_cast<std::size_t>(tile->index) < tiles_.size() &&
           tiles_[static_cast<std::size_t>(tile->index)] == tile;
  }
  // The unpainted tile the pointer at this point of the board's space reaches, or none. On a
  // shared edge the highlighted tile wins, as it stands nearer the camera.
  Tile* TileUnderLocal(engine::Vec2 local) const;
  // Where a tile stands in the board's space: its centre, in front (z -1) while it is highlighted.
  engine::Vec3 TileLocalPosition(const Tile& tile) const;

  // The unpainted tiles in tile order. Painting leaves painted tiles in the list until the next
  // read through here compacts it, so that painting one tile stays O(1) (which is why this one
  // query is not const).
  std::vector<Tile*>& GetNotPaintedTiles();
  // The unpainted tiles of `number`, in tile order.
  std::vector<const Tile*> UnpaintedTilesOf(int number) const;
  // Per tile in tile order: 1 painted, 0 not (and whatever the stored progress had beyond).
  const std::vector<int>& tileStatus() const { return tileStatus_; }
  // Pixel of each tile by index (y << 16 | x), so the thumbnail is made from the pictures and the
  // status alone (it is also written while the scene is torn down, when tiles may be gone).
  const std::vector<std::uint32_t>& tilePixels() const { return tilePixel_; }
  // The colour of number n is colors()[n - 1].
  const std::vector<engine::Color>& colors() const { return colors_; }

  const DataTiles* GetDataTiles(int number) const;
  const std::vector<DataTiles>& GetAllDataTiles() const { return dataTiles_; }
  int GetCountNotPaintedTiles(int number) const;
  // Whether `number` had unpainted tiles at the load (its count is kept, 0 once finished in play).
  bool CountsUnpainted(int number) const { return numTiles_.count(number) > 0; }
  // Numbers without unpainted tiles (finished in play, or before the load), ascending.
  std::vector<int> GetCompletePainting() const;
  // The smallest number with unpainted tiles; -1 when there is none.
  int GetSelectedNumber() const;

  // Building (the loader): emptied for a new picture, lists allocated once for its tile count,
  // then the status of the stored progress, the colours in order of first appearance and the
  // tiles one by one.
  void Clear();
  void Reserve(int count);
  std::vector<int>& MutableStatus() { return tileStatus_; }
  // A colour of a finished picture (no tiles, no counts), or the next number of one being built.
  void AddColor(engine::Color color) { colors_.push_back(color); }
  void AddNumber(engine::Color color);
  // Inline, as they run once per tile of a load or a paint.
  void AddTile(Tile* tile) {
    if (tile->isPainted)
      paintedTiles_.push_back(tile);
    else
      notPaintedTiles_.push_back(tile);
    tile->index = static_cast<int>(tiles_.size());
    tiles_.push_back(tile);
    tilePixel_.push_back(static_cast<std::uint32_t>(tile->y) << 16 | static_cast<std::uint32_t>(tile->x));
    grid_[static_cast<std::size_t>(tile->y) * static_cast<std::size_t>(size_) +
          static_cast<std::size_t>(tile->x)] = tile->index;
    // Numbers appear in the order of first appearance, so record n is dataTiles_[n - 1].
    DataTiles& data = dataTiles_[static_cast<std::size_t>(tile->number - 1)];
    if (tile->isPainted)
      ++data.Painted;
    else
      ++data.NotPainted;
  }
  // Unpainted counts per number, 1-based, at the end of the load.
  void SetUnpaintedCounts(const std::vector<int>& unpaintedOf);
  void AddUnpaintedTile(const Tile* tile);
  // The colours and counts of a picture whose tiles are not built (a palette shown on its own).
  void SetCounts(std::vector<engine::Color> colors, std::vector<DataTiles> counts);

  // Painting, in two steps as the board's bookkeeping goes: the status and the number's count
  // first (returns the number's tiles still unpainted), the lists after.
  int CountPainted(const Tile& tile) {
    tileStatus_[static_cast<std::size_t>(tile.index)] = 1;
    return --numTiles_[tile.number];
  }
  void MovePainted(Tile* tile) {
    // Left in notPaintedTiles_ until the next read compacts it, so a paint stays O(1).
    ++notPaintedStale_;
    paintedTiles_.push_back(tile);
  }

  // The board was left: the records go back to the pool, the counts stay until the next load.
  void ReleaseTiles();

 private:
  void CompactNotPainted();

  const Board* owner_;
  std::shared_ptr<engine::Texture> colorImage_, grayImage_;
  int size_ = 0;
  std::vector<Tile*> tiles_, paintedTiles_, notPaintedTiles_;
  // Entries of notPaintedTiles_ painted since the list was last compacted.
  int notPaintedStale_ = 0;
  std::vector<int> tileStatus_;
  std::map<int, int> numTiles_;
  std::vector<engine::Color> colors_;
  std::vector<DataTiles> dataTiles_;
  // Tile index by pixel (y * size + x; -1: no tile), for the bomb and scripts.
  std::vector<int> grid_;
  std::vector<std::uint32_t> tilePixel_;
};

}  // namespace game
