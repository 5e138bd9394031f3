#pragma once

#include <vector>

#include "engine/math/vec.h"

namespace engine {

// Triangles of one interface graphic in its local space (canvas units, pivot at the origin, y up).
struct UiMesh {
  struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
  };
  std::vector<Vertex> vertices;
  std::vector<int> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // A quad from its four corners in order bottom-left, bottom-right, top-right, top-left.
  void AddQuad(const Vertex& bl, const Vertex& br, const Vertex& tr, const Vertex& tl) {
    int base = static_cast<int>(vertices.size());
    vertices.push_back(bl);
    vertices.push_back(br);
    vertices.push_back(tr);
    vertices.push_back(tl);
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // An axis-aligned quad with uvs given for its bottom-left (uv0) and top-right (uv1) corners.
  void AddRect(const Rect& r, Color c, Vec2 uv0 = {0, 1}, Vec2 uv1 = {1, 0}) {
    AddQuad({{r.x, r.y}, c, uv0}, {{r.xMax(), r.y}, c, {uv1.x, uv0.y}}, {{r.xMax(), r.yMax()}, c, uv1},
            {{r.x, r.yMax()}, c, {uv0.x, uv1.y}});
  }
};

}  // namespace engine
