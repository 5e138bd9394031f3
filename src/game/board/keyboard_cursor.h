#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Board;

// Playing the board with keys (and a gamepad, which presses the same keys): a cursor tile drawn
// as a ring, which the camera follows. It hears the keys only while nothing covers the board (no
// window, dialog or advert over it) and the picture is not finished.
//
//   arrows            move the cursor one tile
//   Space, Return     paint the cursor's tile as a tap would (a tile of another number is marked)
//   Shift + arrows    a stroke: move and paint each tile of the selected number reached (also
//                     with Space held, as a gamepad's A button is)
//   Tab, Shift+Tab    the next / previous unfinished number of the palette; 1 .. 9 that number
//   + and -           zoom in and out; 0 fits the picture
//   B, M, H           the bucket, the bomb and the help, as their buttons do
class KeyboardCursor : public engine::Component {
 public:
  engine::Ref<Board> board;

  // The cursor's tile (picture pixel, from the bottom-left) and whether it shows; it appears at
  // the first key, in the middle of the picture.
  int x() const { return x_; }
  int y() const { return y_; }
  bool shown() const { return shown_; }

  // Whether the board is what a key reaches now.
  bool HearsKeys() const;

 protected:
  void Update() override;

 private:
  void Place(int x, int y);
  void Paint(bool stroke);
  void StepNumber(int direction);
  void SelectNumber(int number);
  void Zoom(float factor);
  void Fit();
  void Follow();
  void Redraw();

  int x_ = 0, y_ = 0;
  bool shown_ = false;
  std::string picture_;
};

}  // namespace game
