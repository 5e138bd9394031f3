/*
 * Adds a room's echo to a sample buffer in place. Each sample feeds six combs side by side, whose
 * sum passes through two all-passes in turn and is mixed with the dry signal. Filter state lives
 * for one call, and the buffer keeps its length, so a tail needs room left by the caller.
 */
#include "reverb.h"

#include <cstddef>

namespace synth {

namespace {

class Comb {
 public:
  Comb(std::size_t length, float feedback, float damping)
      : buffer_(length, 0.0f), feedback_(feedback), damping_(damping) {}
  float Process(float x) {
    float y = buffer_[pos_];
    // A low-pass inside the feedback loop: with each trip round the delay the echo loses treble.
    store_ = y * (1 - damping_) + store_ * damping_;
    buffer_[pos_] = x + store_ * feedback_;
    pos_ = (pos_ + 1) % buffer_.size();
    return y;
  }

 private:
  std::vector<float> buffer_;
  float feedback_, damping_, store_ = 0;
  std::size_t pos_ = 0;
};

class AllPass {
 public:
  explicit AllPass(std::size_t length) : buffer_(length, 0.0f) {}
  float Process(float x) {
    float b = buffer_[pos_];
    buffer_[pos_] = x + b * 0.5f;
    pos_ = (pos_ + 1) % buffer_.size();
    return b - x;
  }

 private:
  std::vector<float> buffer_;
  std::size_t pos_ = 0;
};

}  // namespace

void Reverb(std::vector<float>& samples, int rate, float roomSize, float damping, float wet) {
  // Delay lengths (in samples at 44.1 kHz) that share no common factors, scaled to the rate.
  const int combLengths[] = {1116, 1188, 1277, 1356, 1422, 1491};
  const int allPassLengths[] = {556, 441};
  double k = rate / 44100.0;
  std::vector<Comb> combs;
  // At 22050 Hz the 1116 delay becomes 558. A length must stay at least 1, as positions wrap
  // modulo it.
  for (int l : combLengths) combs.emplace_back(static_cast<std::size_t>(l * k), roomSize, damping);
  std::vector<AllPass> allPasses;
  for (int l : allPassLengths) allPasses.emplace_back(static_cast<std::size_t>(l * k));
  for (float& s : samples) {
    float in = s * 0.05f;
    float out = 0;
    for (Comb& c : combs) out += c.Process(in);
    for (AllPass& a : allPasses) out = a.Process(out);
    s = s * (1 - wet) + out * wet * 2.0f;
  }
}

}  // namespace synth
