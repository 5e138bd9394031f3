#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/vertex.h"

namespace engine {

class Texture;

// The triangles of every visible renderer that shares one texture and one sortingOrder (the glyphs
// of labels, the dots of paint bursts): drawn in one geometry call, blended. Batches are reused
// from frame to frame to keep their memory.
struct GeometryBatch {
  // A renderer's triangles, for batches that keep the renderers' own drawing order.
  struct Piece {
    std::uint64_t serial = 0;
    std::size_t firstIndex = 0, indexCount = 0;
  };

  std::shared_ptr<Texture> texture;
  int sortingOrder = 0;
  float nearestZ = 0;
  bool used = false;
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  std::vector<Piece> pieces;
  bool piecesOutOfOrder = false;

  void Reset() {
    used = false;
    texture = nullptr;
    vertices.clear();
    indices.clear();
    pieces.clear();
    piecesOutOfOrder = false;
  }

  // Marks the indices appended since `firstIndex` as the renderer `serial`'s.
  void EndPiece(std::uint64_t serial, std::size_t firstIndex) {
    if (indices.size() == firstIndex) return;
    if (!pieces.empty() && serial < pieces.back().serial) piecesOutOfOrder = true;
    pieces.push_back(Piece{serial, firstIndex, indices.size() - firstIndex});
  }

  // Puts the pieces back in their renderers' order (creation order), as separate draws would
  // overlap. Renderers reach a batch in registry order, which removals shuffle.
  void SortPieces(std::vector<int>& scratch) {
    if (!piecesOutOfOrder) return;
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.serial < b.serial; });
    scratch.clear();
    scratch.reserve(indices.size());
    for (Piece& p : pieces) {
      const std::size_t first = scratch.size();
      scratch.insert(scratch.end(), indices.begin() + static_cast<std::ptrdiff_t>(p.firstIndex),
                     indices.begin() + static_cast<std::ptrdiff_t>(p.firstIndex + p.indexCount));
      p.firstIndex = first;
    }
    indices.swap(scratch);
    piecesOutOfOrder = false;
  }
};

}  // namespace engine
