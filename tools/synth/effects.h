#pragma once

#include <vector>

#include "tracks.h"

namespace synth {

inline constexpr int EFFECT_RATE = 44100;

// The short sound effects, rendered at EFFECT_RATE, each faded in and out and normalised.
std::vector<Track> RenderEffects();

}  // namespace synth
