/*
 * Turns the registered cameras, renderers and overlays into one frame. Render first lets the
 * renderers prepare, then DrawCamera gathers draw items for one camera at a time, adds the filled
 * batches, sorts the lot and draws it, and the overlays follow once the cameras are done. Drawing
 * code may register or unregister things midway, so the loops run over copies, and each kind of
 * removal has its own way of reaching those copies. Item list, batches and scratch buffers are
 * members reused from camera to camera, so DrawCamera must finish one camera before the next
 * begins.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"
#include "engine/render/graphics.h"
#include "engine/render/overlay.h"
#include "engine/render/renderer_component.h"

namespace engine {

namespace {

// Batches sort after the renderers they tie with, so text stays readable over its tiles.
constexpr std::uint64_t BATCH_SERIAL_BASE = 1ull << 62;

// Keeps the order of the remaining entries, which the stable sorts use to settle ties; a value
// that is not in the list changes nothing.
template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

Renderer& Renderer::Get(Scene& scene) {
  if (Renderer* renderer = scene.GetService<Renderer>()) return *renderer;
  return scene.AddService(std::make_unique<Renderer>());
}

void Renderer::AddOverlay(OverlayDrawer* overlay) {
  // Null is ignored, and so is a second registration, which would otherwise draw the overlay twice
  // a frame.
  if (!overlay || std::find(overlays_.begin(), overlays_.end(), overlay) != overlays_.end()) return;
  overlays_.push_back(overlay);
}

void Renderer::RemoveOverlay(OverlayDrawer* overlay) {
  EraseValue(overlays_, overlay);
}

void Renderer::Register(RendererComponent& renderer) {
  if (renderer.registered_) return;
  renderer.registered_ = true;
  // Taken before the push, so the size is the index the renderer is about to occupy.
  renderer.registryIndex_ = registry_.size();
  registry_.push_back(&renderer);
}

void Renderer::Unregister(RendererComponent& renderer) {
  if (!renderer.registered_) return;
  renderer.registered_ = false;
  // Swap with the last: thousands of pooled labels leave at once when they join their group.
  RendererComponent* last = registry_.back();
  // Removing B from [A, B, C, D] puts D at index 1, records 1 in D and pops the tail, leaving [A,
  // D, C]. When the renderer is itself the last, both assignments change nothing and the pop
  // removes it.
  registry_[renderer.registryIndex_] = last;
  last->registryIndex_ = renderer.registryIndex_;
  registry_.pop_back();
  // The frame's copies skip renderers that left (registered_ is false); a renderer leaving while
  // a camera draws must not be drawn from the sorted list either.
  if (drawing_)
    for (auto& item : items_)
      if (item.renderer == &renderer) item.renderer = nullptr;
}

void Renderer::RegisterCamera(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void Renderer::UnregisterCamera(Camera& camera) {
  EraseValue(cameras_, &camera);
  // The entry is blanked, not erased, because Render may be walking this list by index and erasing
  // would make it skip a camera.
  std::replace(cameraOrder_.begin(), cameraOrder_.end(), &camera, static_cast<Camera*>(nullptr));
}

void Renderer::Render(Scene& scene, Graphics& graphics) {
  stats_ = {};
  graphics.Clear(clearColor);

  if (const Screen* screen = scene.GetService<Screen>(); screen && !warnedSizeMismatch_) {
    Vec2 out = graphics.outputSize();
    if (out.x != static_cast<float>(screen->width) || out.y != static_cast<float>(screen->height)) {
      warnedSizeMismatch_ = true;
      Log::Warning("Renderer: the screen is " + std::to_string(screen->width) + "x" +
                   std::to_string(screen->height) + " but the output is " +
                   std::to_string(static_cast<int>(out.x)) + "x" + std::to_string(static_cast<int>(out.y)) +
                   "; the world will be drawn at the screen's size");
    }
  }

  // Per-frame preparation (labels finding their group) may change the registry: walk a copy.
  snapshot_ = registry_;
  for (RendererComponent* r : snapshot_)
    if (r->registered_) r->PrepareFrame();

  cameraOrder_ = cameras_;
  // Stable, so cameras of equal depth draw in the order they registered.
  std::stable_sort(cameraOrder_.begin(), cameraOrder_.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (std::size_t i = 0; i < cameraOrder_.size(); ++i)
    if (Camera* camera = cameraOrder_[i]; camera && camera->isActiveAndEnabled())
      DrawCamera(*camera, graphics);

  snapshot_.clear();
  items_.clear();
  DrawOverlays(graphics);
}

void Renderer::DrawCamera(Camera& camera, Graphics& graphics) {
  ++stats_.cameras;
  // Counts cameras drawn, not frames: two active cameras advance it by two per frame.
  ++pass_;
  for (auto& batch : batches_) batch->Reset();
  items_.clear();

  Rect pixels = camera.ScreenPixelRect();
  graphics.PushClip(pixels);
  DrawContext context(graphics, camera, stats_, items_, batches_, pass_);

  if (camera.clearBackground) {
    const Vertex quad[4] = {Vertex::Make({pixels.x, pixels.y}, camera.backgroundColor),
                            Vertex::Make({pixels.xMax(), pixels.y}, camera.backgroundColor),
                            Vertex::Make({pixels.xMax(), pixels.yMax()}, camera.backgroundColor),
                            Vertex::Make({pixels.x, pixels.yMax()}, camera.backgroundColor)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    graphics.DrawGeometry(static_cast<const Texture*>(nullptr), quad, 4, indices, 6);
  }

  const Rect view = context.worldView();
  // Copied again for each camera, since PrepareFrame or an earlier camera's drawing may have
  // changed the registry.
  snapshot_ = registry_;
  for (RendererComponent* r : snapshot_) {
    if (!r->registered_ || !r->gameObject().InLayerMask(camera.cullingMask)) continue;
    Rect bounds;
    // A renderer without bounds skips the view test and is submitted to every camera whose mask
    // includes its layer.
    if (r->WorldBounds(bounds) && !bounds.Overlaps(view)) continue;
    r->Submit(context);
  }

  std::uint64_t batchSerial = BATCH_SERIAL_BASE;
  for (auto& batch : batches_)
    if (batch->used && !batch->indices.empty())
      items_.push_back(DrawItem{batch->sortingOrder, batch->nearestZ, batchSerial++, nullptr, batch.get()});
  std::sort(items_.begin(), items_.end(), DrawItem::DrawsBefore);

  // From here until the loop ends, Unregister blanks matching items, which the loop then passes
  // over.
  drawing_ = true;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    DrawItem& item = items_[i];
    if (item.batch) {
      GeometryBatch& b = *item.batch;
      b.SortPieces(batchScratch_);
      context.DrawGeometry(b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                           b.indices.data(), static_cast<int>(b.indices.size()));
    } else if (item.renderer) {
      ++stats_.renderersDrawn;
      item.renderer->Draw(context);
    }
  }
  drawing_ = false;
  graphics.PopClip();
}

void Renderer::DrawOverlays(Graphics& graphics) {
  overlayOrder_ = overlays_;
  std::stable_sort(
      overlayOrder_.begin(), overlayOrder_.end(),
      [](const OverlayDrawer* a, const OverlayDrawer* b) { return a->overlayOrder() < b->overlayOrder(); });
  // Walks the sorted copy, so an overlay added during this loop first draws next frame.
  for (OverlayDrawer* overlay : overlayOrder_) {
    // An overlay removed by an earlier one's drawing is skipped.
    if (std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end()) continue;
    overlay->DrawOverlay(graphics);
  }
}

}  // namespace engine
