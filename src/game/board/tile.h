#pragma once

#include <cstdint>

#include "engine/math/vec.h"

namespace engine {
class Scene;
class GameObject;
}  // namespace engine

namespace game {

class Board;

// One numbered tile of the board: a small record the board owns (the pool keeps the records from
// one picture to the next). It is no scene object: the board's one collider forwards the pointer
// to the tile under it, the board's layers draw its colours and the board's label renderer its
// number.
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
// a board of 65,536 tiles costs nothing per frame.
class Tile {
 public:
  static constexpr float size = 0.1f;

  int x = 0, y = 0;
  int number = 0;
  int index = 0;
  int errorNumber = 0;
  bool isErrored = false;
  bool isPainted = false;
  bool isTouch = false;
  // Lifted towards the camera by a highlight of its number (kept once painted, as a highlight's
  // tiles are let down only by the next highlight).
  bool lifted = false;
  // Waiting in the pool, not on a board.
  bool pooled = true;
  engine::Color color, gray;
  // The board the tile lies on; none while it waits in the pool. Plain, as every field of a tile
  // is: 16,000 of them cannot each hold a handle.
  Board* board = nullptr;

  // Paints this tile if the selection (or an armed booster) allows it.
  void Paint();

  // A raycast at the pointer hits an interface element other than `exceptObject`.
  static bool IsPointerOverUIObject(engine::Scene& scene, const engine::GameObject* exceptObject);

  void OnPointerDown();
  void OnPointerOver();
  void OnPointerUp();
  // The per-frame step of a touched tile (run by the board while isTouch is set).
  void TouchStep();

 private:
  engine::Scene& scene() const;
  bool IsSinglePress() const;
  bool IsTap() const;
};

}  // namespace game
