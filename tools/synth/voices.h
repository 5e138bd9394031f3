#pragma once

#include <cstdint>
#include <vector>

namespace synth {

// A mono signal that grows as notes are added to it.
struct Buffer {
  int rate = 22050;
  std::vector<float> samples;

  void Add(std::size_t index, float v) {
    if (index >= samples.size()) samples.resize(index + 1, 0.0f);
    samples[index] += v;
  }
  std::size_t At(double seconds) const { return static_cast<std::size_t>(seconds * rate + 0.5); }
};

// A small fixed generator for noise, so every render is the same.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }

 private:
  std::uint32_t state_;
};

double Midi(double note);

// Each voice adds one note starting at `t` seconds. Every note begins from silence and fades
// to silence, so nothing clicks. `vel` is the loudness, about 0..1.
void Marimba(Buffer& b, double t, double freq, double vel);
void MusicBox(Buffer& b, double t, double freq, double vel);
void Pluck(Buffer& b, double t, double freq, double vel, double brightness = 0.5);
void Pad(Buffer& b, double t, double dur, double freq, double vel);
void Bass(Buffer& b, double t, double dur, double freq, double vel);
void Flute(Buffer& b, double t, double dur, double freq, double vel);
void Bell(Buffer& b, double t, double freq, double vel, double decay);
void Brass(Buffer& b, double t, double dur, double freq, double vel);
void Shaker(Buffer& b, double t, double vel, std::uint32_t seed);
void Kick(Buffer& b, double t, double vel);

}  // namespace synth
