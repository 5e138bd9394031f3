/*
 * Turns a laid-out line of text into screen-space triangles, adding four vertices and six indices
 * per glyph to a batch that may already hold others.
 */
#include "engine/render/glyph_run.h"

#include "engine/render/geometry_batch.h"

namespace engine {

void AppendGlyphQuads(const GlyphRun& run, const Affine& toScreen, float height, float offset,
                      const Vertex& proto, GeometryBatch& batch) {
  const float h = height;
  for (const GlyphRun::Quad& q : run.quads) {
    // The offset is in line heights, so it is added before scaling: x0 0.5, offset -1 and height
    // 20 give -10.
    const float x0 = (q.x0 + offset) * h, x1 = (q.x1 + offset) * h, y0 = q.y0 * h, y1 = q.y1 * h;
    const int base = static_cast<int>(batch.vertices.size());
    auto put = [&](float x, float y, float u, float v) {
      Vertex vertex = proto;
      const Vec2 p = toScreen.Apply(Vec2{x, y});
      vertex.x = p.x;
      vertex.y = p.y;
      vertex.u = u;
      vertex.v = v;
      batch.vertices.push_back(vertex);
    };
    put(x0, y1, q.u0, q.v0);
    put(x1, y1, q.u1, q.v0);
    put(x1, y0, q.u1, q.v1);
    put(x0, y0, q.u0, q.v1);
    // Indices count from the batch's size before this quad: base 8 gives 8, 9, 10 and 8, 10, 11.
    for (int k : {0, 1, 2, 0, 2, 3}) batch.indices.push_back(base + k);
  }
}

}  // namespace engine
