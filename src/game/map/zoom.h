#pragma once

#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "game/shell/singleton.h"

namespace engine {
class Camera;
class GameObject;
class RendererComponent;
}  // namespace engine

namespace game {

// The map view's camera: drag, pinch and wheel inside the map picture, and the scripted zooms.
//
// A frame, while no scripted zoom plays:
//   stepwise zoom  the size moves 0.1 towards needZoomValue
//   edges          the map picture's bounds (the current level's backdrop)
//   press          a press the interface did not take grabs the world point under it
//   two fingers    the size shrinks by the spread's growth x 0.01 (spreading zooms in)
//   one finger     below the full view size the grabbed point follows the pointer
//   full view      a size of 8 or more snaps to the full view, (4, 8) at size 8
//   wheel          zooms by WHEEL_STEP per step; sizes stay in zoomMin .. zoomMax
// and the view never shows anything beyond the map picture: on a screen too wide for the
// picture at some size, the size shrinks until the picture's width fills the view.
class Zoom : public Singleton<Zoom, SingletonPolicy::Latest> {
 public:
  static constexpr float FULL_VIEW_SIZE = 8;
  static constexpr float FULL_VIEW_X = 4;
  static constexpr float FULL_VIEW_Y = 8;
  static constexpr float ELEMENT_VIEW_SIZE = 1.95f;
  static constexpr float CAMERA_Z = -10;
  static constexpr float STEPWISE_SECONDS = 3;
  static constexpr float STEPWISE_STEP = 0.1f;
  static constexpr float PINCH_FACTOR = 0.01f;
  // Size change per wheel step away from the user.
  static constexpr float WHEEL_STEP = 0.5f;

  // Scene data.
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::RendererComponent> mapRender;
  float zoomMin = 1;
  float zoomMax = 4;

  engine::Vec3 touch{};
  float mapMinX = 0, mapMaxX = 0, mapMinY = 0, mapMaxY = 0;
  float needZoomValue = 0;
  bool isZoomNow = false;
  bool isStartAnimZoom = false;

  // Jumps to one element: the camera over it at the element view size.
  void SetPossition(engine::GameObject& zoomObject);
  // The full view.
  void CameraDetalReset();
  // Zooms to `value` over `time` seconds, holds for `wait` seconds; input is ignored meanwhile.
  void StartAnimZoom(float value, float time, float wait);
  // Glides the camera to a world point over `time` seconds.
  void MoveToObject(engine::Vec3 position, float time);
  // Steps the camera size towards `value` for 3 s, swinging around it by 0.1.
  void ZoomCamera(float value);
  void ZoomMap(float increment);
  engine::Vec3 ClampCamera(engine::Vec3 targetPosition) const;

 protected:
  void AfterAwake() override;
  void Update() override;

 private:
  bool UpdateMapEdges();
  // The largest size whose view fits inside the map picture at the camera's aspect.
  float FittingSize() const;
  bool MapShown() const;
  bool WheelOverInterface() const;
  engine::Vec3 PointerWorld(const engine::Camera& cam) const;

  bool haveEdges_ = false;
  // The current press started on the map (not on the interface).
  bool grabbed_ = false;
  int zoomCameraCall_ = 0;
};

}  // namespace game
