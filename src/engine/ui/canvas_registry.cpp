/*
 * Keeps the list of enabled canvases, sorts it for raycasts and runs layout over it.
 */
#include "engine/ui/canvas_registry.h"

#include <algorithm>
#include <memory>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

namespace engine {

CanvasRegistry& CanvasRegistry::Of(Scene& scene) {
  if (auto* existing = scene.GetService<CanvasRegistry>()) return *existing;
  return scene.AddService(std::make_unique<CanvasRegistry>());
}

void CanvasRegistry::Add(Canvas& canvas) {
  // Adding a canvas twice keeps one entry, so it is laid out and hit-tested once.
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void CanvasRegistry::Remove(Canvas& canvas) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

std::vector<Canvas*> CanvasRegistry::TopmostFirst() const {
  std::vector<Canvas*> sorted = canvases_;
  std::sort(sorted.begin(), sorted.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
    // Equal sortingOrder falls back to the enable number, since std::sort alone leaves ties in no
    // fixed order.
    return a->enableOrder() > b->enableOrder();
  });
  return sorted;
}

void CanvasRegistry::LayoutAll() {
  // Layout code may enable or disable canvases (a fitter showing a child): walk a copy.
  auto list = canvases_;
  // Checking the live list skips a canvas removed by an earlier layout; one added meanwhile waits
  // for the next call.
  for (Canvas* c : list)
    if (std::find(canvases_.begin(), canvases_.end(), c) != canvases_.end()) c->ForceUpdate();
}

}  // namespace engine
