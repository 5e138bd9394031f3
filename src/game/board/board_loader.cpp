#include "game/board/board_loader.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"
#include "engine/image/texture.h"
#include "game/board/board.h"
#include "game/board/tile.h"
#include "game/board/tile_pooler.h"
#include "game/board/tile_store.h"
#include "game/core/game_state.h"

// Building the board's tiles from the two pictures: the tile test and the numbering.
namespace game {

namespace {

// Pixels as packed bytes: equal floats from FromBytes are equal bytes, so the colour test and
// the numbering can work on the 32-bit value.
std::uint32_t PixelKey(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// A pixel becomes a tile unless it is fully transparent or white. White is the engine's tolerant
// equality with (1, 1, 1, 1), which for byte pixels means all four bytes 255 (one step off is
// already far outside the tolerance): a half-transparent white pixel is a tile.
bool IsTilePixel(const std::uint8_t* p) {
  if (p[3] == 0) return false;
  return (p[0] & p[1] & p[2] & p[3]) != 255;
}

}  // namespace

bool BoardLoader::CheckPicture(std::string& reason) {
  const auto& color = GameState::colorImage.texture;
  const auto& gray = GameState::grayImage.texture;
  if (!color || !gray) {
    reason = "no picture to open";
    return false;
  }
  const int w = color->width(), h = color->height();
  if (w != h) {
    reason = "the colour image is " + std::to_string(w) + " x " + std::to_string(h) + ", not square";
  } else if (w < 1 || w > MAX_PICTURE_SIZE) {
    reason =
        "the picture is " + std::to_string(w) + " pixels wide; at most " + std::to_string(MAX_PICTURE_SIZE);
  } else if (gray->width() < w || gray->height() < h) {
    reason = "the gray image (" + std::to_string(gray->width()) + " x " + std::to_string(gray->height()) +
             ") is smaller than the colour image";
  } else if (CountColors(*color, MAX_COLORS + 1) > MAX_COLORS) {
    reason = "the picture has more than " + std::to_string(MAX_COLORS) + " colours";
  } else {
    return true;
  }
  return false;
}

int BoardLoader::CountColors(const engine::Texture& color, int stopAt) {
  std::unordered_set<std::uint32_t> seen;
  const std::uint8_t* pixels = color.data();
  const std::size_t n = static_cast<std::size_t>(color.width()) * static_cast<std::size_t>(color.height());
  for (std::size_t i = 0; i < n && static_cast<int>(seen.size()) < stopAt; ++i)
    if (IsTilePixel(pixels + i * 4)) seen.insert(PixelKey(pixels + i * 4));
  return static_cast<int>(seen.size());
}

// What the pixel scan carries from one tile to the next: the numbering by first appearance and
// the unpainted count per number.
struct BoardLoader::TileScan {
  std::unordered_map<std::uint32_t, int> numberOf;
  std::vector<int> unpaintedOf;
  std::uint32_t lastKey = 0;
  int lastNumber = 0;
};

bool BoardLoader::MakeTiles() {
  TileScan scan;
  colorPixels_ = tiles_.colorImage()->data();
  grayPixels_ = tiles_.grayImage()->data();
  colorWidth_ = static_cast<std::size_t>(tiles_.colorImage()->width());
  grayWidth_ = static_cast<std::size_t>(tiles_.grayImage()->width());
  const int size = tiles_.size();
  for (int x = 0; x < size; ++x) {
    for (int y = 0; y < size; ++y) {
      const std::uint8_t* c =
          colorPixels_ + (static_cast<std::size_t>(y) * colorWidth_ + static_cast<std::size_t>(x)) * 4;
      if (IsTilePixel(c) && !MakeTile(x, y, scan)) return false;
    }
  }
  tiles_.SetUnpaintedCounts(scan.unpaintedOf);
  return true;
}

int BoardLoader::CountTilePixels() const {
  const engine::Texture& colorImage = *tiles_.colorImage();
  const std::uint8_t* pixels = colorImage.data();
  const int size = tiles_.size();
  int count = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      count += IsTilePixel(pixels + (static_cast<std::size_t>(y) * colorImage.width() + x) * 4);
  return count;
}

void BoardLoader::PrepareTileLists(int count) {
  tiles_.Reserve(count);
  if (pool_) pool_->Reserve(count);
}

// One pixel's tile: its place, its status from the progress, its colours and its number.
// False when there is no pool to take tiles from.
bool BoardLoader::MakeTile(int x, int y, TileScan& scan) {
  const std::uint8_t* c =
      colorPixels_ + (static_cast<std::size_t>(y) * colorWidth_ + static_cast<std::size_t>(x)) * 4;
  const std::uint8_t* g =
      grayPixels_ + (static_cast<std::size_t>(y) * grayWidth_ + static_cast<std::size_t>(x)) * 4;
  const int index = tiles_.count();

  Tile* tile = pool_ ? pool_->GetPooledTile() : nullptr;
  if (!tile) {
    engine::Log::Error("Board: no tile pool; the picture cannot be built");
    return false;
  }
  const bool painted = tiles_.tileStatus()[static_cast<std::size_t>(index)] != 0;
  tile->isPainted = painted;
  tile->isTouch = false;
  tile->isErrored = false;
  tile->color = engine::Color::FromBytes(c[0], c[1], c[2], c[3]);
  tile->gray = LightenGray(engine::Color::FromBytes(g[0], g[1], g[2], g[3]));
  tile->board = &board_;
  tile->x = x;
  tile->y = y;
  tile->number = NumberOf(PixelKey(c), tile->color, scan);
  tiles_.AddTile(tile);
  if (!painted) ++scan.unpaintedOf[static_cast<std::size_t>(tile->number - 1)];
  return true;
}

// The number of a tile colour: that of its first appearance, or the next one for a new colour.
// Runs of one colour skip the lookup.
int BoardLoader::NumberOf(std::uint32_t key, engine::Color color, TileScan& scan) {
  if (key == scan.lastKey && scan.lastNumber != 0) return scan.lastNumber;
  auto [it, added] = scan.numberOf.try_emplace(key, static_cast<int>(tiles_.colors().size()) + 1);
  if (added) {
    tiles_.AddNumber(color);
    scan.unpaintedOf.push_back(0);
  }
  scan.lastKey = key;
  scan.lastNumber = it->second;
  return it->second;
}

void BoardLoader::ScanColors() {
  std::unordered_map<std::uint32_t, int> numberOf;
  const engine::Texture& colorImage = *tiles_.colorImage();
  const std::uint8_t* pixels = colorImage.data();
  const int size = tiles_.size();
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y) {
      const std::uint8_t* c = pixels + (static_cast<std::size_t>(y) * colorImage.width() + x) * 4;
      if (!IsTilePixel(c)) continue;
      if (numberOf.try_emplace(PixelKey(c), static_cast<int>(tiles_.colors().size()) + 1).second)
        tiles_.AddColor(engine::Color::FromBytes(c[0], c[1], c[2], c[3]));
    }
}

}  // namespace game
