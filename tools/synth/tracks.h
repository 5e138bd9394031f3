#pragma once

#include <string>
#include <vector>

namespace synth {

struct Track {
  std::string name;  // file name without extension
  std::vector<float> samples;
};

inline constexpr int MUSIC_RATE = 22050;

// The three looping background tracks, each 64 s, rendered at MUSIC_RATE.
std::vector<Track> RenderMusic();

}  // namespace synth
