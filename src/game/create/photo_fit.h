#pragma once

#include <cmath>

namespace game {

// The frame's side in canvas units, and the photo's shorter side in pixels after scaling.
inline constexpr int FRAME_SIZE = 200;

// v to the nearest integer, a half going to the even neighbour (266.5 -> 266, 267.5 -> 268).
inline int RoundHalfEven(float v) {
  return static_cast<int>(std::nearbyint(v));
}

// Where a picked photo of w x h pixels goes: scaled so that its shorter side is FRAME_SIZE
// (the ratio in single precision), and placed so that its longer side is centred on the frame.
// (x, y) is the offset of the photo's lower-left corner from the frame's, in canvas units.
//   3000 x 4000 -> 200 x 267 at (0, -33);  4000 x 3000 -> 267 x 200 at (-33, 0)
struct PhotoFit {
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
};

PhotoFit FitPhoto(int w, int h);

}  // namespace game
