/*
 * Turns a finished colour picture and its gray version into the data a replay needs: where each
 * tile lies, its colour number, the empty board and the painting order. Make scans the pixels and
 * sets a default order. LoadOrder comes after it, since it replaces that order by way of the tile
 * numbers, and PaintedAt turns progress into a count of tiles.
 */
#include "game/library/replay/time_lapse.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/image/texture.h"
#include "game/board/board_loader.h"
#include "game/board/journal/paint_order.h"

namespace game {
namespace {

// The board's tile test: neither fully transparent nor opaque white.
bool IsTilePixel(const std::uint8_t* p) {
  // The AND of the four bytes is 255 only when each of them is, so (255, 255, 255, 254) still
  // counts as a tile.
  return p[3] != 0 && (p[0] & p[1] & p[2] & p[3]) != 255;
}

}  // namespace

TimeLapse TimeLapse::Make(const engine::Texture& color, const engine::Texture& gray) {
  TimeLapse lapse;
  const int size = color.width();
  if (size <= 0 || color.height() != size || gray.width() < size || gray.height() < size) return lapse;
  lapse.size = size;
  lapse.finished = color.pixels();
  lapse.empty = color.pixels();
  std::unordered_map<std::uint32_t, int> numberOf;
  const std::uint8_t* c = color.data();
  const std::uint8_t* g = gray.data();
  // Tile order: x outer, y inner.
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y) {
      const std::size_t at = (static_cast<std::size_t>(y) * size + x) * 4;
      if (!IsTilePixel(c + at)) continue;
      std::uint32_t key;
      std::copy_n(c + at, 4, reinterpret_cast<std::uint8_t*>(&key));
      // Colours are numbered from 1 as the scan first meets them, and try_emplace leaves a known
      // colour's number alone: tiles coloured A, B, A get 1, 2, 1.
      const int number = numberOf.try_emplace(key, static_cast<int>(numberOf.size()) + 1).first->second;
      lapse.pixelOf.push_back(static_cast<std::uint32_t>(y) << 16 | static_cast<std::uint32_t>(x));
      lapse.numbers.push_back(number);
      const std::uint8_t* gp = g + (static_cast<std::size_t>(y) * gray.width() + x) * 4;
      const engine::Color light =
          BoardLoader::LightenGray(engine::Color::FromBytes(gp[0], gp[1], gp[2], gp[3]));
      std::uint8_t* e = &lapse.empty[at];
      e[0] = engine::Color::ToByte(light.r);
      e[1] = engine::Color::ToByte(light.g);
      e[2] = engine::Color::ToByte(light.b);
      e[3] = engine::Color::ToByte(light.a);
    }
  lapse.order = paint_order::Complete({}, lapse.numbers);
  return lapse;
}

void TimeLapse::LoadOrder(const std::string& folder, const std::string& pictureName) {
  order = paint_order::Sequence(folder, pictureName, numbers);
}

std::size_t TimeLapse::PaintedAt(double fraction) const {
  const double f = std::clamp(fraction, 0.0, 1.0);
  // Rounds up: 0.1 of 25 tiles is 2.5, which gives 3.
  return std::min(order.size(), static_cast<std::size_t>(std::ceil(f * static_cast<double>(order.size()))));
}

}  // namespace game
