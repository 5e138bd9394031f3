#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/vertex.h"

namespace engine {

class Font;

// The glyph quads of every visible label that shares one font and one sortingOrder: drawn in one
// geometry call from the font's atlas. Batches are reused from frame to frame to keep their memory.
struct LabelBatch {
  const Font* font = nullptr;
  int sortingOrder = 0;
  float nearestZ = 0;
  bool used = false;
  std::vector<Vertex> vertices;
  std::vector<int> indices;

  void Reset() {
    used = false;
    vertices.clear();
    indices.clear();
  }
};

}  // namespace engine
