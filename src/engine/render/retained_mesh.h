#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/math/affine.h"
#include "engine/render/vertex.h"

namespace engine {

class Texture;

// Geometry that a backend keeps between frames (vertex and index buffers on the GPU), drawn under a
// transform, so a mesh of many thousands of quads costs the CPU nothing per frame while the camera
// moves, and recolouring a few quads sends only their vertices. Made by Graphics::CreateRetainedMesh;
// backends without such buffers make none, and their callers draw through DrawGeometry instead.
class RetainedMesh {
 public:
  virtual ~RetainedMesh() = default;

  // Replaces the whole geometry. Vertex positions are in the mesh's own space (Draw maps them to
  // screen pixels); `indices` holds three per triangle.
  virtual void SetGeometry(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices) = 0;
  // Rewrites vertices first .. first + size - 1 in place (a sub-buffer update); out of range is
  // ignored.
  virtual void UpdateVertices(int first, std::span<const Vertex> vertices) = 0;
  // Draws every triangle with positions mapped by `localToScreen` (to screen pixels, y down) and
  // each vertex alpha multiplied by `alpha`. `opaque`: untextured and every vertex alpha is 255, so
  // blending may be skipped.
  virtual void Draw(const Affine& localToScreen, const std::shared_ptr<Texture>& texture, float alpha,
                    bool opaque) = 0;
  virtual int vertexCount() const = 0;
};

}  // namespace engine
