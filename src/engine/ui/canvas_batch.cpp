/*
 * Gathers transformed, tinted vertices into one buffer and hands them to Graphics in as few calls
 * as texture and clip changes allow.
 */
#include "engine/ui/canvas_batch.h"

#include <algorithm>

#include "engine/render/graphics.h"

namespace engine {

void CanvasBatch::Add(const Texture* texture, const UiMesh& mesh, const Affine& toScreen, Color tint,
                      float alpha) {
  if (mesh.indices.empty()) return;
  // Must come before texture_ changes, because Flush draws the queue with the stored texture.
  if (texture != texture_ && !indices_.empty()) Flush();
  texture_ = texture;
  // Mesh indices count from 0, so they are shifted past the queued vertices: after 4 vertices, 0,
  // 1, 2 become 4, 5, 6.
  int base = static_cast<int>(vertices_.size());
  for (const UiMesh::Vertex& v : mesh.vertices) {
    Color c{v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a * alpha};
    vertices_.push_back(Vertex::Make(toScreen.Apply(v.position), c, v.uv));
  }
  for (int i : mesh.indices) indices_.push_back(base + i);
}

void CanvasBatch::Flush() {
  if (!indices_.empty()) {
    graphics_.DrawGeometry(texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    ++drawCalls_;
  }
  vertices_.clear();
  indices_.clear();
}

void CanvasBatch::PushClip(Rect screenRect) {
  // Queued geometry belongs to the old clip and has to be drawn under it.
  Flush();
  graphics_.PushClip(screenRect);
  const Rect outer = visibleArea();
  const float x0 = std::max(outer.x, screenRect.x), y0 = std::max(outer.y, screenRect.y);
  const float x1 = std::min(outer.xMax(), screenRect.xMax()), y1 = std::min(outer.yMax(), screenRect.yMax());
  // Rectangles that do not meet give size 0, not a negative one: 0 to 100 against 150 to 200 gives
  // 100 - 150, raised to 0.
  clips_.push_back({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
}

void CanvasBatch::PopClip() {
  Flush();
  graphics_.PopClip();
  if (!clips_.empty()) clips_.pop_back();
}

}  // namespace engine
