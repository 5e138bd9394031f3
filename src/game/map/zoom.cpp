/*
 * Moves and sizes one orthographic camera over the map picture, by scripted calls or from pointer,
 * pinch and wheel input in Update. The size is half the view's height, and size times aspect is
 * half its width; all limits are worked out from these. UpdateMapEdges refreshes the bounds that
 * FittingSize and ClampCamera rely on, so it runs before input is applied. While isStartAnimZoom
 * is set, Update does nothing.
 */
#include "game/map/zoom.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer_component.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "game/shell/timer.h"

namespace game {

void Zoom::AfterAwake() {
  if (!camera) camera = gameObject().GetComponent<engine::Camera>();
}

void Zoom::SetPossition(engine::GameObject& zoomObject) {
  engine::Camera* cam = camera.get();
  if (!cam) return;
  const engine::Vec3 p = zoomObject.transform().position();
  cam->transform().SetPosition({p.x, p.y, CAMERA_Z});
  cam->orthographicSize = ELEMENT_VIEW_SIZE;
  cam->gameObject().SetActive(true);
}

void Zoom::CameraDetalReset() {
  engine::Camera* cam = camera.get();
  if (!cam) return;
  cam->transform().SetPosition({FULL_VIEW_X, FULL_VIEW_Y, CAMERA_Z});
  cam->orthographicSize = FULL_VIEW_SIZE;
}

void Zoom::StartAnimZoom(float value, float time, float wait) {
  engine::Camera* cam = camera.get();
  if (!cam) return;
  // Keeps Update from clamping the size against the tween, through both the zoom and the hold
  // after it.
  isStartAnimZoom = true;
  engine::TweenManager::Of(scene()).OrthographicSize(*cam, value, time);
  Timer::Schedule(this, time + wait, [this] { isStartAnimZoom = false; });
}

void Zoom::MoveToObject(engine::Vec3 position, float time) {
  engine::Camera* cam = camera.get();
  if (!cam) return;
  engine::TweenManager::Of(scene()).Move(cam->gameObject(), {position.x, position.y, CAMERA_Z}, time);
}

void Zoom::ZoomCamera(float value) {
  needZoomValue = value;
  isZoomNow = true;
  // A later call gets its own full 3 s.
  const int call = ++zoomCameraCall_;
  Timer::Schedule(this, STEPWISE_SECONDS, [this, call] {
    if (call == zoomCameraCall_) isZoomNow = false;
  });
}

float Zoom::FittingSize() const {
  const engine::Camera* cam = camera.get();
  const float aspect = cam ? cam->aspect() : 0;
  // A picture 8 wide and 16 high allows size 8 by height; at aspect 1 its width allows only 4, and
  // the smaller one wins.
  float size = (mapMaxY - mapMinY) * 0.5f;
  if (aspect > 0) size = std::min(size, (mapMaxX - mapMinX) * 0.5f / aspect);
  return size;
}

void Zoom::ZoomMap(float increment) {
  engine::Camera* cam = camera.get();
  if (!cam) return;
  // A positive increment shrinks the size and so zooms in: 0.5 takes size 3 to 2.5.
  float size = std::clamp(cam->orthographicSize - increment, zoomMin, zoomMax);
  // Applied after the clamp, so a small picture can push the size below zoomMin.
  if (haveEdges_) size = std::min(size, FittingSize());
  cam->orthographicSize = size;
  // The position comes last because its limits depend on the new size.
  cam->transform().SetPosition(ClampCamera(cam->transform().position()));
}

engine::Vec3 Zoom::ClampCamera(engine::Vec3 p) const {
  const engine::Camera* cam = camera.get();
  if (!cam || !haveEdges_) return p;
  const float o = cam->orthographicSize, a = cam->aspect();
  auto clampAxis = [](float v, float low, float high) {
    // A view wider than the picture stays on its centre.
    if (low > high) return (low + high) * 0.5f;
    if (v < low) return low;
    if (v > high) return high;
    return v;
  };
  // For a picture from 0 to 8, size 2 and aspect 0.5 make the half width 1, so x stays within 1 to
  // 7.
  p.x = clampAxis(p.x, mapMinX + o * a, mapMaxX - o * a);
  p.y = clampAxis(p.y, mapMinY + o, mapMaxY - o);
  return p;
}

bool Zoom::UpdateMapEdges() {
  const engine::RendererComponent* map = mapRender.get();
  engine::Rect bounds;
  // A failed or empty reading leaves the previous edges in force.
  if (!map || !map->WorldBounds(bounds) || bounds.width <= 0 || bounds.height <= 0) return false;
  const float cx = bounds.x + bounds.width * 0.5f, cy = bounds.y + bounds.height * 0.5f;
  mapMinX = cx - bounds.width * 0.5f;
  mapMaxX = cx + bounds.width * 0.5f;
  mapMinY = cy - bounds.height * 0.5f;
  mapMaxY = cy + bounds.height * 0.5f;
  haveEdges_ = true;
  return true;
}

bool Zoom::MapShown() const {
  const engine::RendererComponent* map = mapRender.get();
  return map && map->isActiveAndEnabled();
}

bool Zoom::WheelOverInterface() const {
  auto* events = scene().GetService<engine::EventSystem>();
  auto* input = scene().GetService<engine::Input>();
  if (!events || !input) return false;
  std::vector<engine::Graphic*> hits;
  events->RaycastAll(input->wheelPosition(), hits);
  // One graphic that blocks presses is enough, even beneath others that let them through.
  for (engine::Graphic* g : hits)
    if (!g->passesPressToWorld) return true;
  return false;
}

engine::Vec3 Zoom::PointerWorld(const engine::Camera& cam) const {
  auto* input = scene().GetService<engine::Input>();
  const engine::Vec2 w = cam.ScreenToWorld(input ? input->pointerPosition() : engine::Vec2{});
  return {w.x, w.y, 0};
}

void Zoom::Update() {
  if (isStartAnimZoom) return;
  engine::Camera* cam = camera.get();
  if (!cam) return;
  // The step is per frame, not per second. A size exactly at the target still steps up, which
  // causes the swing around it.
  if (isZoomNow)
    cam->orthographicSize += cam->orthographicSize > needZoomValue ? -STEPWISE_STEP : STEPWISE_STEP;
  UpdateMapEdges();

  auto* input = scene().GetService<engine::Input>();
  auto* events = scene().GetService<engine::EventSystem>();
  // Input reaches the map only while it is shown, and only from presses the interface let through.
  const bool listening = input && MapShown() && cam->isActiveAndEnabled();
  if (listening && input->pointerPressedThisFrame()) {
    // Decided once per press: a press that began on the interface cannot start dragging later by
    // sliding onto the map.
    grabbed_ = !(events && events->pressTakenByInterface());
    if (grabbed_) touch = PointerWorld(*cam);
  }
  if (!listening || !input->pointerHeld()) grabbed_ = false;

  if (grabbed_ && input->touchCount() == 2) {
    const std::vector<engine::Touch>& fingers = input->touches();
    std::vector<const engine::Touch*> down;
    // A finger lifted this frame may still be listed, so only those still down count towards the
    // pair.
    for (const engine::Touch& t : fingers)
      if (t.phase != engine::TouchPhase::Ended) down.push_back(&t);
    if (down.size() == 2) {
      const engine::Vec2 a = down[0]->position, b = down[1]->position;
      // Subtracting each delta gives the previous positions. A spread growing from 100 to 140
      // passes 0.4 to ZoomMap, taking size 3 to 2.6.
      const engine::Vec2 pa = a - down[0]->delta, pb = b - down[1]->delta;
      const float now = std::hypot(a.x - b.x, a.y - b.y), before = std::hypot(pa.x - pb.x, pa.y - pb.y);
      ZoomMap((now - before) * PINCH_FACTOR);
    }
  } else if (grabbed_ && cam->orthographicSize < FULL_VIEW_SIZE) {
    // Measured with the camera where it is now, so the difference from touch is the shift still
    // needed: grabbed at x 3 and now over 2.5, the camera moves by 0.5.
    const engine::Vec3 here = PointerWorld(*cam);
    const engine::Vec3 p = cam->transform().position();
    cam->transform().SetPosition(ClampCamera({touch.x - here.x + p.x, touch.y - here.y + p.y, p.z}));
  }
  if (cam->orthographicSize >= FULL_VIEW_SIZE) CameraDetalReset();
  const float wheel = listening && !WheelOverInterface() ? input->wheelDelta() : 0.0f;
  // Called even with no wheel movement, so the size and position limits are applied on each frame
  // that gets here.
  ZoomMap(wheel * WHEEL_STEP);
}

}  // namespace game
