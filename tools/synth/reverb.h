#pragma once

#include <vector>

namespace synth {

// A small room: parallel damped comb filters into two all-pass diffusers (the classic
// Schroeder design). `wet` is the share of the reverberated signal in the result.
void Reverb(std::vector<float>& samples, int rate, float roomSize, float damping, float wet);

}  // namespace synth
