#pragma once

#include <string>
#include <vector>

namespace synth {

// Writes 16-bit PCM, mono, at `rate` samples per second; samples are clamped to -1..1.
// The file is written beside the target and renamed over it. False on an I/O error.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate);

}  // namespace synth
