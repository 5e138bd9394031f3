#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/image/texture.h"
#include "engine/math/vec.h"

namespace game {

// The frame's side in photo pixels at a zoom: rnd(200 / scale), so the eleven zoom steps from 1.0
// to 3.0 give 200, 167, 143, 125, 111, 100, 91, 83, 77, 71, 67.
int FrameSide(float scale);

// The part of the photo inside the frame, one photo pixel per texel. `photo` holds the scaled
// photo's pixels (RGBA, bottom row first), `position` is the photo's lower-left corner relative to
// the frame's in canvas units, before the zoom. The first row and column are rnd(-y / scale) and
// rnd(-x / scale). The scroll view keeps the frame inside the photo; should a position still reach
// past an edge, the crop is held at that edge rather than reading outside the pixels.
std::shared_ptr<engine::Texture> CropFrame(const std::vector<std::uint8_t>& photo, int photoWidth,
                                           int photoHeight, engine::Vec2 position, float scale);

}  // namespace game
