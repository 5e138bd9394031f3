/*
 * Each LateUpdate turns wheel input into a new orthographic size, or without usable input copies
 * whatever other code put in zoom to the camera. An enabled MainCamera on the same object then
 * corrects the position.
 */
#include "game/board/camera_zoom.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "game/board/main_camera.h"

namespace game {

void CameraZoom::Awake() {
  if (!camera) camera = gameObject().GetComponent<engine::Camera>();
}

bool CameraZoom::WheelOverInterface(engine::Vec2 screen) const {
  auto* events = scene().GetService<engine::EventSystem>();
  if (!events) return false;
  std::vector<engine::Graphic*> hits;
  events->RaycastAll(screen, hits);
  // With eventHandler null, any hit blocks the zoom.
  for (engine::Graphic* g : hits)
    if (&g->gameObject() != eventHandler) return true;
  return false;
}

void CameraZoom::LateUpdate() {
  engine::Camera* cam = camera.get();
  if (!cam) return;
  auto* input = scene().GetService<engine::Input>();
  const float wheel = input ? input->wheelDelta() : 0.0f;
  if (wheel != 0 && !WheelOverInterface(input->wheelPosition())) {
    // The world point under the pointer stays under it: zoom, then shift the camera back.
    engine::Vec2 screen = input->wheelPosition();
    engine::Vec2 before = cam->ScreenToWorld(screen);
    // Steps multiply: from 5 with wheelStep 0.1, a wheel of 2 gives 5 * 0.81 = 4.05, and -1 gives
    // 5.56, cut to a maxZoom of 5.
    zoom = std::clamp(zoom * std::pow(1.0f - wheelStep, wheel), minZoom, maxZoom);
    // Must precede the second ScreenToWorld, or the shift would be zero.
    cam->orthographicSize = zoom;
    engine::Vec2 after = cam->ScreenToWorld(screen);
    engine::Transform& t = cam->transform();
    t.SetPosition(t.position() + engine::Vec3(before - after));
  } else {
    // Limits only the camera's size; zoom itself keeps an out-of-range value.
    cam->orthographicSize = std::clamp(zoom, minZoom, maxZoom);
  }
  // Zooming out toward the pointer must not carry the picture out of view either.
  if (auto* main = gameObject().GetComponent<MainCamera>(); main && main->isActiveAndEnabled())
    main->KeepPictureInView();
}

}  // namespace game
