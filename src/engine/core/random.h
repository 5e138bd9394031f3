#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The scene's random source; seeded, so tests repeat.
class Random {
 public:
  explicit Random(std::uint32_t seed = 12345) : engine_(seed) {}
  void Seed(std::uint32_t seed) { engine_.seed(seed); }

  // min inclusive, max exclusive; returns min when the range is empty.
  int Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
  }
  // Both ends inclusive.
  float Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(engine_);
  }
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937 engine_;
};

}  // namespace engine
