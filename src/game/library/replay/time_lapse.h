#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

namespace game {

// A finished picture as it was painted: its tiles (the board's tile test and order), the empty
// board (each tile's lightened gray, other pixels as the picture has them), the finished picture
// and the order in which the tiles were painted. Plain data, safe to hand to another thread.
struct TimeLapse {
  int size = 0;
  // Per tile index: y << 16 | x.
  std::vector<std::uint32_t> pixelOf;
  // Per tile index: its number.
  std::vector<int> numbers;
  // Every tile index once, in painting order.
  std::vector<std::uint32_t> order;
  // size x size RGBA, bottom row first.
  std::vector<std::uint8_t> empty, finished;

  // About how long a replay takes, whatever the number of tiles.
  static constexpr double SECONDS = 8;

  // The tiles and both images of the picture (the gray image at least as large); the order is
  // left for SetOrder. An empty lapse when the pictures do not fit.
  static TimeLapse Make(const engine::Texture& color, const engine::Texture& gray);
  // The kept paint order of `pictureName` in `folder`, completed (paint_order::Sequence).
  void LoadOrder(const std::string& folder, const std::string& pictureName);

  std::size_t tileCount() const { return pixelOf.size(); }
  // How many tiles are painted `fraction` (0..1) of the way through.
  std::size_t PaintedAt(double fraction) const;
};

}  // namespace game
