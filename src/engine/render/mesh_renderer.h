#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/affine.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer_component.h"
#include "engine/render/vertex.h"

namespace engine {

class Camera;

// Draws a Mesh with its vertex colours in one geometry call. Keeps the screen-ready vertices per
// camera: positions are recomputed only when the mesh's geometry, the object's world matrix or the
// camera moved, and colour writes are patched in place, so recolouring a few quads of a huge mesh
// costs only those quads.
class MeshRenderer : public RendererComponent {
 public:
  // What the last Draw wrote into its vertex buffer.
  struct DrawCounters {
    int verticesRecoloured = 0;
    int verticesTransformed = 0;
  };

  std::shared_ptr<Mesh> mesh;

  MeshRenderer() : mesh(std::make_shared<Mesh>()) {}

  bool WorldBounds(Rect& bounds) const override;
  void Draw(DrawContext& context) override;

  const DrawCounters& lastDraw() const { return lastDraw_; }

 private:
  struct Slot {
    const Camera* camera = nullptr;
    std::weak_ptr<const Mesh> mesh;  // a new mesh at a recycled address is still a new mesh
    std::uint64_t geometryVersion = 0;
    std::uint64_t colorEpoch = 0;
    std::size_t logApplied = 0;
    Affine matrix;
    float alpha = -1;
    int translucent = 0;  // vertices whose alpha byte is below 255
    std::uint64_t lastPass = 0;
    std::vector<Vertex> vertices;
  };

  // How many cameras keep their own buffer; beyond that the least recent one is reused.
  static constexpr std::size_t MAX_SLOTS = 4;

  Slot& SlotFor(const Camera& camera, std::uint64_t pass);
  void WriteColors(Slot& slot, int first, int count);

  std::vector<Slot> slots_;
  DrawCounters lastDraw_;
  bool warnedInvalid_ = false;
};

}  // namespace engine
