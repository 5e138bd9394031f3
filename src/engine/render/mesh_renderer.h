#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/affine.h"
#include "engine/render/camera_slots.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer_component.h"
#include "engine/render/retained_mesh.h"
#include "engine/render/triangle_grid.h"
#include "engine/render/vertex.h"

namespace engine {

class Camera;
class Graphics;

// Draws a Mesh with its vertex colours in one geometry call. On a backend that keeps geometry
// (Graphics::CreateRetainedMesh) the mesh goes up once per geometry change and is drawn under the
// camera's map, recoloured vertices sent as sub-buffer updates; nothing per vertex runs per frame.
// Elsewhere it keeps the screen-ready vertices per camera: positions are recomputed only when the mesh's
// geometry, the object's world matrix or the camera moved, and colour writes are patched in place, so
// recolouring a few quads of a huge mesh costs only those quads. A large mesh seen zoomed in hands the
// backend only the triangles near the view, chosen again when the view moves.
class MeshRenderer : public RendererComponent {
 public:
  // What the last Draw wrote into its vertex buffer.
  struct DrawCounters {
    int verticesRecoloured = 0;
    int verticesTransformed = 0;
    int trianglesDrawn = 0;  // after dropping the triangles far outside the view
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
    Rect pixels;          // the camera's screen rectangle when `visible` was chosen
    bool culled = false;  // draw `visible` rather than every triangle
    std::vector<int> visible;
    std::uint64_t lastPass = 0;
    std::vector<Vertex> vertices;
  };

  // Below this many triangles, handing all of them over is cheaper than choosing.
  static constexpr std::size_t CULL_MIN_TRIANGLES = 1024;

  // The mesh as the backend keeps it, shared by every camera (its vertices are in local space).
  struct Retained {
    const Graphics* graphics = nullptr;  // the backend asked
    std::unique_ptr<RetainedMesh> kept;  // none: that backend keeps no geometry
    std::weak_ptr<const Mesh> mesh;
    std::uint64_t geometryVersion = 0;
    std::uint64_t colorEpoch = 0;
    std::size_t logApplied = 0;
    int translucent = 0;           // vertices whose colour's alpha byte is below 255
    std::vector<Vertex> vertices;  // what the backend holds
  };

  // The retained mesh for this backend, asked for once; none when it keeps no geometry.
  RetainedMesh* RetainedFor(Graphics& graphics);
  void DrawRetained(DrawContext& context, RetainedMesh& kept);
  // Copies the mesh's colours of vertices first .. first + count - 1 into the retained vertices.
  void CopyColors(int first, int count);
  void WriteColors(Slot& slot, int first, int count);
  void ChooseTriangles(Slot& slot, const Mesh& m, const Rect& pixels);

  Retained retained_;
  // Kept for up to four cameras; beyond that the least recently drawn one is reused.
  CameraSlots<Slot, 4> slots_;
  TriangleGrid grid_;
  std::weak_ptr<const Mesh> gridMesh_;
  std::uint64_t gridVersion_ = 0;
  DrawCounters lastDraw_;
  bool warnedInvalid_ = false;
};

}  // namespace engine
