#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/result.h"
#include "engine/image/texture.h"

namespace engine {

// Decodes a PNG straight into an RGBA texture (pixel (0, 0) bottom-left) with libpng: every
// colour type and depth gives the pixels SDL_image's loader and its conversion to RGBA do
// (palettes and grays expanded, 16-bit channels cut to their high byte, tRNS as alpha, opaque
// where there is no alpha), in a third of the time, which a library of a thousand thumbnails
// feels. The caller has checked the header's size against its limits; a PNG whose decoded size
// differs from `width` x `height` is refused. Fails with the reason on any error.
Result<std::shared_ptr<Texture>> ReadPng(std::span<const std::uint8_t> bytes, int width, int height);

}  // namespace engine
