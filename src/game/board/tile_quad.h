#pragma once

#include <algorithm>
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

// The scale of a shrunk quad (the cover and the highlight) for a tile `tilePixels` screen pixels
// across: the design's 0.95, but with a gap of at least a whole pixel, so that every edge holds a
// pixel's centre and the gaps read alike across and down (a fraction of a pixel falls between
// centres along one axis and on them along the other). A tile too small for both a gap and a
// square shows none.
inline constexpr float SHRUNK_QUAD_SCALE = 0.95f;
inline constexpr float SMALLEST_GAPPED_TILE = 8;
// In screen pixels: a whole pixel, and a little more for the rounding of the quads' corners.
inline constexpr float SMALLEST_GAP = 1.25f;
inline float ShrunkQuadScale(float tilePixels) {
  if (!(tilePixels >= SMALLEST_GAPPED_TILE)) return 1;
  return std::min(SHRUNK_QUAD_SCALE, 1 - SMALLEST_GAP / tilePixels);
}

}  // namespace game
