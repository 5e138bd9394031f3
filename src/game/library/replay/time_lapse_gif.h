#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/image/texture.h"

namespace game {

struct TimeLapse;

// The time-lapse as an animated GIF: the empty board, then the tiles in painting order over about
// FRAMES frames in TimeLapse::SECONDS, the finished picture held HOLD_CS hundredths of a second.
// Pixels are blown up by the smallest whole factor that makes the picture at least MIN_SIDE wide,
// each to a sharp square. Each frame holds only the tiles it adds (the rest transparent, over the
// frames before it) and its own palette, so a picture of any number of colours fits.
namespace time_lapse_gif {

inline constexpr int MIN_SIDE = 512;
inline constexpr int FRAMES = 200;
inline constexpr int HOLD_CS = 200;

int Scale(int size);
engine::Result<std::vector<std::uint8_t>> Encode(const TimeLapse& lapse);
// The finished picture at the same scale, for the PNG beside the GIF.
engine::Texture Finished(const TimeLapse& lapse);

}  // namespace time_lapse_gif
}  // namespace game
