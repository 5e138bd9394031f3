#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

// Desktop zoom of the board camera: the wheel zooms toward the pointer, keeping the world point
// under it in place, between minZoom and maxZoom. While enabled, `zoom` is the camera's
// orthographic size (setting it, as the completion tween does, zooms the camera).
class CameraZoom : public engine::Component {
 public:
  engine::Ref<engine::Camera> camera;
  float zoom = 5;
  float minZoom = 0.8f;
  float maxZoom = 5;
  // Size change per wheel step, as a fraction of the current size.
  float wheelStep = 0.1f;
  // The board's input catcher: a wheel over any other interface element (the palette) is its own.
  engine::Ref<engine::GameObject> eventHandler;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  bool WheelOverInterface(engine::Vec2 screen) const;
};

}  // namespace game
