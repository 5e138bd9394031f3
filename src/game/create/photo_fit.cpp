/*
 * Scales a photo's size so that the shorter side fills the frame, and centres the longer side with
 * a zero or negative offset.
 */
#include "game/create/photo_fit.h"

namespace game {

PhotoFit FitPhoto(int w, int h) {
  PhotoFit fit;
  if (w <= 0 || h <= 0) return fit;
  const auto frame = static_cast<float>(FRAME_SIZE);
  // A square photo takes the other branch and comes out as 200 x 200 at (0, 0).
  if (w < h) {
    fit.width = FRAME_SIZE;
    fit.height = RoundHalfEven(static_cast<float>(h) / static_cast<float>(w) * frame);
    // Integer division truncates toward zero: (200 - 267) / 2 = -33.
    fit.y = (FRAME_SIZE - fit.height) / 2;
  } else {
    fit.width = RoundHalfEven(static_cast<float>(w) / static_cast<float>(h) * frame);
    fit.height = FRAME_SIZE;
    fit.x = (FRAME_SIZE - fit.width) / 2;
  }
  return fit;
}

}  // namespace game
