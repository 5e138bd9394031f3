#pragma once

#include <array>

#include "engine/math/vec.h"
#include "game/board/tile.h"

namespace game {

// The corners of a tile's quad in the board's space, scaled about its centre: bottom-left,
// top-left, top-right, bottom-right. Drawn as the triangles (0, 3, 1) and (3, 2, 1).
inline std::array<engine::Vec2, 4> TileQuad(int x, int y, float scale) {
  const float cx = (static_cast<float>(x) + 0.5f) * Tile::size;
  const float cy = (static_cast<float>(y) + 0.5f) * Tile::size;
  const float h = Tile::size * 0.5f * scale;
  float x0 = cx - h, x1 = cx + h, y0 = cy - h, y1 = cy + h;
  if (scale == 1) {
    // Full tiles share their edges with their neighbours: each edge is computed once from its own
    // line, so both quads meet on the very same float and the rasteriser covers its pixels once
    // (centre ± half can differ by a rounding step, which on a pixel's half leaves a line of paper).
    x0 = static_cast<float>(x) * Tile::size;
    x1 = static_cast<float>(x + 1) * Tile::size;
    y0 = static_cast<float>(y) * Tile::size;
    y1 = static_cast<float>(y + 1) * Tile::size;
  }
  return {engine::Vec2{x0, y0}, engine::Vec2{x0, y1}, engine::Vec2{x1, y1}, engine::Vec2{x1, y0}};
}

constexpr int TILE_QUAD_TRIANGLES[6] = {0, 3, 1, 3, 2, 1};

}  // namespace game
