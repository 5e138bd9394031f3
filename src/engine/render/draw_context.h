#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/affine.h"
#include "engine/math/vec.h"
#include "engine/render/draw_item.h"
#include "engine/render/geometry_batch.h"
#include "engine/render/render_stats.h"

namespace engine {

class Camera;
class Font;
class Graphics;
class Texture;
struct Vertex;

// Everything a renderer needs while one camera draws: where world points land on screen, what the
// camera sees, and where to put its draw items and batched triangles. Built by the Renderer per camera.
class DrawContext {
 public:
  DrawContext(Graphics& graphics, const Camera& camera, RenderStats& stats, std::vector<DrawItem>& items,
              std::vector<std::unique_ptr<GeometryBatch>>& batches, std::uint64_t frame);

  Graphics& graphics() const { return graphics_; }
  const Camera& camera() const { return camera_; }
  // World (y up) to screen pixels (y down) for this camera.
  const Affine& worldToScreen() const { return worldToScreen_; }
  const Rect& worldView() const { return worldView_; }
  RenderStats& stats() const { return stats_; }
  // Increases once per camera pass, so visitors can de-duplicate within one pass.
  std::uint64_t pass() const { return pass_; }

  void AddItem(RendererComponent& renderer, int sortingOrder, float z, std::uint64_t serial);
  // The batch for this texture and order, created on first use in this pass; a font's batch draws
  // from its atlas.
  GeometryBatch& Batch(const std::shared_ptr<Texture>& texture, int sortingOrder, float z);
  GeometryBatch& Batch(const Font& font, int sortingOrder, float z);

  // Geometry through the backend, counted. `opaque`: untextured and every vertex alpha is 255.
  void DrawGeometry(const std::shared_ptr<Texture>& texture, const Vertex* vertices, int vertexCount,
                    const int* indices, int indexCount, bool opaque = false);

 private:
  Graphics& graphics_;
  const Camera& camera_;
  Affine worldToScreen_;
  Rect worldView_;
  RenderStats& stats_;
  std::vector<DrawItem>& items_;
  std::vector<std::unique_ptr<GeometryBatch>>& batches_;
  std::uint64_t pass_;
};

}  // namespace engine
