#pragma once

#include <cstdint>

#include "engine/image/texture.h"

namespace game {

// The gray level of an 8-bit colour: rnd(255 x (0.299 r + 0.587 g + 0.114 b)) with r, g, b in 0..1,
// in single precision.
std::uint8_t GrayLevel(std::uint8_t r, std::uint8_t g, std::uint8_t b);

// The gray image of a picture: (Y, Y, Y, 255) per pixel, except that fully transparent black stays
// (0, 0, 0, 0). Same size as `color`.
engine::Texture MakeGrayImage(const engine::Texture& color);
// The same into an existing texture of the same size (the preview reuses its texture).
void FillGrayImage(const engine::Texture& color, engine::Texture& gray);

}  // namespace game
