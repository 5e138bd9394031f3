/*
 * Mixes single notes into a Buffer by adding samples on top of what is already there, so notes may
 * overlap and be added in any order. A voice turns its start time, which must not be negative,
 * into a sample index, computes a wave and a loudness envelope for each sample, and hands the
 * product to Add, which grows the buffer as needed. Struck sounds share one partial-summing
 * routine, while the others run their own loops. Nothing here limits the sum, so overlapping notes
 * can pass 1.0.
 */
#include "voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

constexpr double TAU = 2 * std::numbers::pi;

// ratio multiplies the note's frequency, amp is relative to vel, and decay is the time in seconds
// to fall to 1/e.
struct Partial {
  double ratio, amp, decay;
};

// A struck or plucked sound: a sum of decaying partials with a short linear attack. It ends
// when every partial has faded below hearing, with a short fade so the cut is silent.
void Struck(Buffer& b, double t, double freq, double vel, const std::vector<Partial>& partials,
            double attack) {
  double longest = 0;
  for (const Partial& p : partials) longest = std::max(longest, p.decay);
  // The slowest partial sets the length: a decay of 1.3 s gives 9.1 s of samples.
  double length = longest * 7;  // e^-7: below -60 dB
  std::size_t start = b.At(t);
  auto n = static_cast<std::size_t>(length * b.rate);
  double fade = 0.01 * b.rate;
  for (std::size_t i = 0; i < n; ++i) {
    double s = static_cast<double>(i) / b.rate;
    double v = 0;
    for (const Partial& p : partials) {
      // At a rate of 22050 the limit is 9922.5 Hz; a higher partial would fold back as a false
      // lower tone. Skipping it leaves the note's length unchanged.
      if (p.ratio * freq >= b.rate * 0.45) continue;  // above the band the file can hold
      v += p.amp * std::exp(-s / p.decay) * std::sin(TAU * p.ratio * freq * s);
    }
    // The first factor is 0 at the first sample. The last uses n - i, which stays at least 1
    // inside the loop, so the unsigned subtraction can't wrap.
    double env = std::min(1.0, s / attack) * std::min(1.0, static_cast<double>(n - i) / fade);
    b.Add(start + i, static_cast<float>(v * env * vel));
  }
}

// Attack, sustain for `dur`, then release; linear ramps.
double Envelope(double s, double attack, double dur, double release) {
  if (s < attack) return s / attack;
  if (s < dur) return 1;
  return std::max(0.0, 1 - (s - dur) / release);
}

}  // namespace

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880. Fractions of a step work too.
double Midi(double note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12);
}

void Marimba(Buffer& b, double t, double freq, double vel) {
  // Higher bars ring shorter: 261.6 Hz decays over 0.55 s, an octave above over about 0.43 s.
  double body = 0.55 * std::pow(261.6 / freq, 0.35);
  Struck(b, t, freq, vel, {{1, 1, body}, {4, 0.22, body * 0.16}, {9.9, 0.06, body * 0.05}}, 0.0015);
}

void MusicBox(Buffer& b, double t, double freq, double vel) {
  Struck(b, t, freq, vel, {{1, 1, 1.3}, {2, 0.14, 0.45}, {5.4, 0.08, 0.07}, {3.01, 0.05, 0.2}}, 0.001);
}

void Pluck(Buffer& b, double t, double freq, double vel, double brightness) {
  // A string plucked a fifth of the way along: harmonic n has strength sin(n pi / 5) / n^2,
  // brighter harmonics dying sooner, as on a nylon string.
  std::vector<Partial> partials;
  for (int n = 1; n <= 10; ++n) {
    // Harmonics 5 and 10 come out as practically zero. A larger brightness lowers the exponent, so
    // upper harmonics keep more strength.
    double amp = std::abs(std::sin(n * std::numbers::pi * 0.2)) / std::pow(n, 2.0 - brightness);
    // The ratio is stretched slightly, reaching 10.4 instead of 10 for the tenth harmonic, while
    // its decay drops from 0.7 s to about 0.11 s.
    partials.push_back({static_cast<double>(n) * (1 + 0.0004 * n * n), amp, 0.7 / (1 + 0.6 * (n - 1))});
  }
  Struck(b, t, freq, vel * 0.9, partials, 0.003);
}

void Pad(Buffer& b, double t, double dur, double freq, double vel) {
  const double attack = 0.8, release = 1.4;
  std::size_t start = b.At(t);
  auto n = static_cast<std::size_t>((dur + release) * b.rate);
  // The copies drift in and out of phase: at 200 Hz the outer two beat against the middle one at
  // 0.8 and 0.9 Hz.
  const double detune[3] = {-0.004, 0.0, 0.0045};
  for (std::size_t i = 0; i < n; ++i) {
    double s = static_cast<double>(i) / b.rate;
    double v = 0;
    for (double d : detune) {
      for (int h = 1; h <= 5; ++h) {
        v += std::sin(TAU * freq * (1 + d) * h * s + h * 0.7) / std::pow(h, 1.8);
      }
    }
    b.Add(start + i, static_cast<float>(v / 3 * Envelope(s, attack, dur, release) * vel));
  }
}

void Bass(Buffer& b, double t, double dur, double freq, double vel) {
  std::size_t start = b.At(t);
  const double release = 0.12;
  auto n = static_cast<std::size_t>((dur + release) * b.rate);
  for (std::size_t i = 0; i < n; ++i) {
    double s = static_cast<double>(i) / b.rate;
    double v =
        std::sin(TAU * freq * s) + 0.25 * std::sin(TAU * 2 * freq * s) + 0.08 * std::sin(TAU * 3 * freq * s);
    // While held, the level sinks from 1 towards 0.55, giving the note a firm start.
    double env = Envelope(s, 0.008, dur, release) * (0.55 + 0.45 * std::exp(-s / 0.35));
    b.Add(start + i, static_cast<float>(v * env * vel));
  }
}

void Flute(Buffer& b, double t, double dur, double freq, double vel) {
  std::size_t start = b.At(t);
  const double release = 0.15;
  auto n = static_cast<std::size_t>((dur + release) * b.rate);
  // The seed comes from pitch and time, so the same note always gets the same breath, while
  // different notes usually differ.
  Noise breath(static_cast<std::uint32_t>(freq * 10 + t * 1000));
  double phase = 0, low = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double s = static_cast<double>(i) / b.rate;
    // Vibrato grows in after the note has settled.
    double vib = 1 + 0.004 * std::min(1.0, std::max(0.0, s - 0.15) / 0.3) * std::sin(TAU * 5.2 * s);
    // Phase is summed step by step because the frequency varies; multiplying the changing
    // frequency by s would make the vibrato swing wider as the note goes on.
    phase += TAU * freq * vib / b.rate;
    // A one-pole low-pass: moving 15% of the way to each new value softens the hiss.
    low += 0.15 * (breath.Next() - low);
    double v = std::sin(phase) + 0.18 * std::sin(2 * phase) + 0.05 * std::sin(3 * phase) + 0.25 * low;
    b.Add(start + i, static_cast<float>(v * Envelope(s, 0.06, dur, release) * vel));
  }
}

void Bell(Buffer& b, double t, double freq, double vel, double decay) {
  std::size_t start = b.At(t);
  auto n = static_cast<std::size_t>(decay * 7 * b.rate);
  double fade = 0.01 * b.rate;
  for (std::size_t i = 0; i < n; ++i) {
    double s = static_cast<double>(i) / b.rate;
    // The modulation fades faster than the loudness, so a bright, clangorous strike thins to a
    // nearly pure tone. The 3.5 ratio places overtones off the harmonic series.
    double index = 2.2 * std::exp(-s / (decay * 0.3));
    double v = std::sin(TAU * freq * s + index * std::sin(TAU * 3.5 * freq * s));
    double env =
        std::min(1.0, s / 0.001) * std::exp(-s / decay) * std::min(1.0, static_cast<double>(n - i) / fade);
    b.Add(start + i, static_cast<float>(v * env * vel));
  }
}

void Brass(Buffer& b, double t, double dur, double freq, double vel) {
  std::size_t start = b.At(t);
  const double release = 0.18;
  auto n = static_cast<std::size_t>((dur + release) * b.rate);
  for (std::size_t i = 0; i < n; ++i) {
    double s = static_cast<double>(i) / b.rate;
    double env = Envelope(s, 0.035, dur, release) * (0.8 + 0.2 * std::exp(-s / 0.1));
    // The brightness follows the loudness, as in a horn.
    double index = 0.6 + 2.0 * env;
    // Modulating at the note's own frequency keeps the overtones harmonic.
    double v = std::sin(TAU * freq * s + index * std::sin(TAU * freq * s));
    b.Add(start + i, static_cast<float>(v * env * vel));
  }
}

void Shaker(Buffer& b, double t, double vel, std::uint32_t seed) {
  Noise noise(seed);
  std::size_t start = b.At(t);
  auto n = static_cast<std::size_t>(0.09 * b.rate);
  double prev = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double s = static_cast<double>(i) / b.rate;
    double x = noise.Next();
    double high = x - prev;  // a first difference keeps only the hiss
    prev = x;
    // After 0.09 s the exponential is still near 0.027, so the linear factor brings the end down
    // to silence.
    double env = std::min(1.0, s / 0.006) * std::exp(-s / 0.025) * (1 - static_cast<double>(i) / n);
    b.Add(start + i, static_cast<float>(high * env * vel * 0.5));
  }
}

void Kick(Buffer& b, double t, double vel) {
  std::size_t start = b.At(t);
  auto n = static_cast<std::size_t>(0.3 * b.rate);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double s = static_cast<double>(i) / b.rate;
    // The pitch drops from 118 Hz towards 48 Hz, passing about 74 Hz after 0.03 s; the phase is
    // accumulated to follow it smoothly.
    double f = 48 + 70 * std::exp(-s / 0.03);
    phase += TAU * f / b.rate;
    double env = std::min(1.0, s / 0.002) * std::exp(-s / 0.09) * (1 - static_cast<double>(i) / n);
    b.Add(start + i, static_cast<float>(std::sin(phase) * env * vel));
  }
}

}  // namespace synth
