#include "engine/ui/canvas_batch.h"

#include "engine/render/graphics.h"

namespace engine {

void CanvasBatch::Add(const Texture* texture, const UiMesh& mesh, const Affine& toScreen, Color tint,
                      float alpha) {
  if (mesh.indices.empty()) return;
  if (texture != texture_ && !indices_.empty()) Flush();
  texture_ = texture;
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
  Flush();
  graphics_.PushClip(screenRect);
}

void CanvasBatch::PopClip() {
  Flush();
  graphics_.PopClip();
}

}  // namespace engine
