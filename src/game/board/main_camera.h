#pragma once

#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "game/shell/singleton.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class Board;
class CameraZoom;

// Moves the board camera: panning by dragging (through the EventHandler), pinch zoom with two
// fingers, the fitted and the winning zoom, the jump to a tile for the help booster, and the zoom
// hint shown until the player first zooms. Lives on the board camera's object.
class MainCamera : public Singleton<MainCamera, SingletonPolicy::Latest> {
 public:
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<Board> board;
  engine::Ref<engine::GameObject> lessonBlock;
  // Distance from the camera to the board plane; the orthographic view makes the pan one to one
  // whatever it is, it is kept for the move of screen points to world points.
  float ScreenDepth = 10;
  engine::Ref<CameraZoom> cameraZoom;

  bool dragging = false;
  bool isDragLocked = false;

  // Duration of the help booster's move, and the size it zooms to.
  static constexpr float MOVE_TIME = 0.2f;
  static constexpr float MOVE_SIZE = 0.9f;

  void OnBeginDrag();
  void OnDrag();
  void OnEndDrag() { dragging = false; }
  void ResetZoom();
  // The finished picture's view: twice the fitted size. A window whose top edge stands at screen
  // pixel row `windowTop` (the completion window) leaves the picture centred in the band between
  // it and the top bar, and smaller where that band is too low for it; negative: no window.
  void WinZoom(float windowTop = -1);
  void MoveToNotPaintTile(engine::Vec3 newPos);

  // Keeps the picture in view: the camera's centre stays inside the picture, and the closer the
  // zoom comes to the fit, the closer it is drawn to the fitted place (at the fit it is there, the
  // picture centred in its space). Runs after every move of the frame (pan, wheel, pinch, glide).
  void KeepPictureInView();
  // The box the camera's centre may take at orthographic size `size`, in world units.
  engine::Rect AllowedCentres(float size) const;

  // "A single press": exactly one finger on a phone, the mouse elsewhere.
  static bool IsSinglePress(engine::Scene& scene);
  static bool IsMobile(engine::Scene& scene);

 protected:
  void AfterAwake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void HideLesson();
  engine::Vec2 FingersCentre(bool previous) const;
};

}  // namespace game
