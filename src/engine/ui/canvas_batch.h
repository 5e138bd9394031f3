#pragma once

#include <vector>

#include "engine/math/affine.h"
#include "engine/render/vertex.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class Graphics;
class Texture;

// Collects the meshes of consecutive graphics that share a texture and draws them in one
// DrawGeometry call; a texture change or a clip change flushes.
class CanvasBatch {
 public:
  explicit CanvasBatch(Graphics& graphics) : graphics_(graphics) {}

  // Adds `mesh` mapped to screen by `toScreen`, its colours multiplied by `tint` and `alpha`.
  void Add(const Texture* texture, const UiMesh& mesh, const Affine& toScreen, Color tint, float alpha);
  void Flush();
  void PushClip(Rect screenRect);
  void PopClip();
  // The area drawing is clipped to now (the intersection of the pushed clips), or the whole
  // target when nothing is pushed.
  Rect visibleArea() const { return clips_.empty() ? bounds_ : clips_.back(); }
  void SetBounds(Rect bounds) { bounds_ = bounds; }

  int drawCalls() const { return drawCalls_; }

 private:
  Graphics& graphics_;
  const Texture* texture_ = nullptr;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
  std::vector<Rect> clips_;
  Rect bounds_{-1e9f, -1e9f, 2e9f, 2e9f};
};

}  // namespace engine
