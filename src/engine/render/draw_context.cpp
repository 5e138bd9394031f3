/*
 * Collects what one camera pass draws: single renderers go in as draw items, while triangles
 * sharing a texture and sorting order gather in reusable batches. The item and batch lists belong
 * to the caller, and the screen map and view are computed once, at construction.
 */
#include "engine/render/draw_context.h"

#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/graphics.h"

namespace engine {

DrawContext::DrawContext(Graphics& graphics, const Camera& camera, RenderStats& stats,
                         std::vector<DrawItem>& items, std::vector<std::unique_ptr<GeometryBatch>>& batches,
                         std::uint64_t pass)
    : graphics_(graphics),
      camera_(camera),
      worldToScreen_(camera.WorldToScreenMatrix()),
      worldView_(camera.WorldViewRect()),
      stats_(stats),
      items_(items),
      batches_(batches),
      pass_(pass) {}

void DrawContext::AddItem(RendererComponent& renderer, int sortingOrder, float z, std::uint64_t serial) {
  items_.push_back(DrawItem{sortingOrder, z, serial, &renderer, nullptr});
}

GeometryBatch& DrawContext::Batch(const Font& font, int sortingOrder, float z) {
  return Batch(font.atlas(), sortingOrder, z);
}

GeometryBatch& DrawContext::Batch(const std::shared_ptr<Texture>& texture, int sortingOrder, float z) {
  // Few textures and orders are in use at once: a linear look-up beats hashing here.
  for (auto& batch : batches_) {
    // Textures match by pointer; a null texture matches the untextured batch.
    if (batch->used && batch->texture == texture && batch->sortingOrder == sortingOrder) {
      // Smaller z is nearer, so the batch keeps the smallest z of its contributors.
      if (z < batch->nearestZ) batch->nearestZ = z;
      return *batch;
    }
  }
  GeometryBatch* batch = nullptr;
  for (auto& b : batches_)
    if (!b->used) {
      batch = b.get();
      break;
    }
  // Batches are held by pointer, so references returned earlier survive the vector's growth.
  if (!batch) batch = batches_.emplace_back(std::make_unique<GeometryBatch>()).get();
  // Reset clears `used`, so the flag must be set after it.
  batch->Reset();
  batch->used = true;
  batch->texture = texture;
  batch->sortingOrder = sortingOrder;
  batch->nearestZ = z;
  return *batch;
}

void DrawContext::DrawGeometry(const std::shared_ptr<Texture>& texture, const Vertex* vertices,
                               int vertexCount, const int* indices, int indexCount, bool opaque) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  // The opaque hint is dropped for textured geometry, whatever the caller passed.
  opaque = opaque && !texture;
  if (opaque) graphics_.SetOpaqueGeometry(true);
  graphics_.DrawGeometry(texture, vertices, vertexCount, indices, indexCount);
  if (opaque) graphics_.SetOpaqueGeometry(false);
  ++stats_.geometryCalls;
}

}  // namespace engine
