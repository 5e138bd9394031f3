#pragma once

#include <vector>

#include "engine/math/affine.h"
#include "engine/math/vec.h"
#include "engine/render/vertex.h"

namespace engine {

struct GeometryBatch;

// One line of text laid out once, in units of the font's line height, y up, starting at x = 0 and
// centred vertically on its ink. A label places it by scaling with its character height.
struct GlyphRun {
  struct Quad {
    float x0, y0, x1, y1;  // corners, x0 < x1 and y0 < y1
    float u0, v0, u1, v1;  // atlas coordinates of (x0, y1) and (x1, y0): top-left and bottom-right
  };
  std::vector<Quad> quads;
  float advance = 0;  // width of the line
  Rect ink;           // union of the quads (empty for blank text)
};

// Appends the run's glyph quads to `batch`: each moved `offset` along the line, scaled by `height`,
// mapped to the screen by `toScreen` and coloured as `proto`.
void AppendGlyphQuads(const GlyphRun& run, const Affine& toScreen, float height, float offset,
                      const Vertex& proto, GeometryBatch& batch);

}  // namespace engine
