#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace game {

// The map view's camera: drag, pinch and wheel inside the map picture, and the scripted zooms.
class Zoom : public engine::Component {
 public:
  static inline engine::Ref<Zoom> Instance;

  // Zooms to `value` over `time` seconds, holds for `wait` seconds; input is ignored meanwhile.
  void StartAnimZoom(float value, float time, float wait);
  // Glides the camera to a world point over `time` seconds.
  void MoveToObject(engine::Vec3 position, float time);
  // Swings the camera size around `value`.
  void ZoomCamera(float value);
};

}  // namespace game
