#include "app/scene/scene_shapes.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace app {

void SceneShapes::Follow() {
  engine::MeshRenderer* fill = fills.get();
  engine::MeshRenderer* rim = rims.get();
  const engine::Camera* cam = camera.get();
  if (!fill || !fill->mesh || !rim || !rim->mesh) return;
  // One screen pixel in world units; a camera not yet laid out counts as the full view's.
  float edge = 16.0f / 1920;
  if (cam && cam->orthographicSize > 0) {
    const float pixels = cam->ScreenPixelRect().height;
    if (pixels > 0) edge = 2 * cam->orthographicSize / pixels;
  }
  if (!built_) {
    shapes.Build(*fill->mesh, *rim->mesh, edge);
    built_ = true;
    edgeWidth_ = edge;
    return;
  }
  // A change under a hundredth of a pixel leaves the rims where they are.
  if (std::abs(edge - edgeWidth_) <= edgeWidth_ * 0.01f) return;
  shapes.WritePositions(*fill->mesh, *rim->mesh, edge);
  edgeWidth_ = edge;
}

}  // namespace app
