#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/vector_shapes.h"

namespace engine {
class Camera;
class MeshRenderer;
}  // namespace engine

namespace app {

// A level scene's backdrop drawn from its shapes, sharp at the closest zoom the map goes to. Built
// into its mesh the first time the scene shows; after that, as the camera zooms, only the soft rims
// of its slanted and round edges move, to stay one screen pixel wide.
class SceneShapes : public engine::Component {
 public:
  engine::VectorShapes shapes;
  // The fills, and the soft rims drawn over them.
  engine::Ref<engine::MeshRenderer> fills, rims;
  // The camera that draws the backdrop.
  engine::Ref<engine::Camera> camera;

 protected:
  // Built as the scene first shows, so the camera keeps inside it from the first frame.
  void OnEnable() override { Follow(); }
  void LateUpdate() override { Follow(); }

 private:
  void Follow();
  float edgeWidth_ = 0;
  bool built_ = false;
};

}  // namespace app
