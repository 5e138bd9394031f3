#pragma once

#include <cstdint>

namespace engine {

class RendererComponent;
struct GeometryBatch;

// One entry of a camera's draw list: a renderer, or a batch of renderers sharing a texture and an order.
// Sorted by sortingOrder (higher on top), then by z (farther, larger z, first), then by `serial`.
struct DrawItem {
  int sortingOrder = 0;
  float z = 0;
  std::uint64_t serial = 0;
  RendererComponent* renderer = nullptr;
  GeometryBatch* batch = nullptr;

  static bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.z != b.z) return a.z > b.z;
    return a.serial < b.serial;
  }
};

}  // namespace engine
