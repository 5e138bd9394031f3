#pragma once

#include "engine/core/component.h"
#include "engine/input/pointer_target.h"
#include "engine/math/vec.h"

namespace engine {
class GameObject;
class Scene;
class TextLabel;
}  // namespace engine

namespace game {

class Board;
class MainCamera;

// One numbered tile of the board: a pooled object that carries the collider the pointer hits and
// the number label. Its colour is drawn by the board's meshes, not by the tile.
//
// Input, frame by frame (one press):
//   press on the tile      single press, not over other interface, number selected -> isTouch
//   pointer over the tile  (single press, not over other interface) isTouch and no pan -> stroke
//                          starts (continuousPaint, pan locked); during a stroke a tile of the
//                          selected number is painted unless a fill is running
//   release of its press   single press, (isTouch or a booster armed), not over other interface,
//                          no pan, no fill running -> Paint; isTouch cleared in every case
//                          the same without isTouch or a booster, on an unpainted tile of another
//                          number, no stroke, moved less than a drag -> marked wrong
//   touch step             a second finger (mobile) or the mouse released (desktop) clears isTouch
// Tiles have no per-frame step of their own: the board runs TouchStep for the one touched tile, so
// a board of 16,384 tiles costs nothing per frame.
class Tile : public engine::Component, public engine::PointerTarget {
 public:
  static constexpr float size = 0.1f;

  // Small fields first and together: a board holds thousands of tiles.
  int x = 0, y = 0;
  int number = 0;
  int index = 0;
  int errorNumber = 0;
  bool isErrored = false;
  bool isPainted = false;
  bool isTouch = false;
  engine::Color color, gray, highlight1, highlight2, errorColor;
  // The number label; textRenderer is the same component seen as the renderer that is switched.
  engine::TextLabel* numberText = nullptr;
  engine::TextLabel* textRenderer = nullptr;
  Board* board = nullptr;
  MainCamera* mainCam = nullptr;
  engine::GameObject* eventHandler = nullptr;

  Tile() { DisableUpdates(); }

  // Paints this tile if the selection (or an armed booster) allows it.
  void Paint();

  // A raycast at the pointer hits an interface element other than `exceptObject`.
  static bool IsPointerOverUIObject(engine::Scene& scene, const engine::GameObject* exceptObject);

  void OnPointerDown() override;
  void OnPointerOver() override;
  void OnPointerUp() override;
  // The per-frame step of a touched tile (run by the board while isTouch is set).
  void TouchStep();

 private:
  bool IsSinglePress() const;
  bool IsFillRunning() const;
  // The press now ending moved no further than a drag needs.
  bool IsTap() const;
};

}  // namespace game
