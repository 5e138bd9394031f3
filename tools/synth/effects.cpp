#include "effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "reverb.h"
#include "score.h"
#include "voices.h"

namespace synth {

namespace {

constexpr double TAU = 2 * std::numbers::pi;

Buffer NewBuffer(double seconds) {
  Buffer b;
  b.rate = EFFECT_RATE;
  b.samples.assign(static_cast<std::size_t>(seconds * EFFECT_RATE), 0.0f);
  return b;
}

// Cuts to `seconds`, ramps the first 2 ms up and the last `fadeOut` s down, and normalises,
// so no effect starts or stops with a click and all of them sit at the same peak.
Track Finish(const char* name, Buffer& b, double seconds, double fadeOut, float room = 0, float wet = 0) {
  if (wet > 0) Reverb(b.samples, b.rate, room, 0.4f, wet);
  b.samples.resize(static_cast<std::size_t>(seconds * b.rate), 0.0f);
  auto fadeIn = static_cast<std::size_t>(0.002 * b.rate);
  auto fadeOutN = static_cast<std::size_t>(fadeOut * b.rate);
  std::size_t n = b.samples.size();
  for (std::size_t i = 0; i < n; ++i) {
    double g = 1;
    if (i < fadeIn) g = static_cast<double>(i) / fadeIn;
    if (i + fadeOutN >= n) g *= std::pow(static_cast<double>(n - 1 - i) / fadeOutN, 2);
    b.samples[i] = static_cast<float>(b.samples[i] * g);
  }
  Normalise(b.samples, 0.89f);  // -1 dBFS
  return {name, b.samples};
}

Track Click() {
  Buffer b = NewBuffer(0.1);
  double phase = 0;
  for (std::size_t i = 0; i < b.samples.size(); ++i) {
    double s = static_cast<double>(i) / b.rate;
    double f = 620 + 900 * std::exp(-s / 0.012);
    phase += TAU * f / b.rate;
    double env = std::min(1.0, s / 0.0015) * std::exp(-s / 0.018);
    b.samples[i] += static_cast<float>(std::sin(phase) * env);
  }
  Bell(b, 0, 2093, 0.12, 0.02);
  return Finish("button_click", b, 0.09, 0.02);
}

Track Win() {
  Buffer b = NewBuffer(1.8);
  const int notes[4] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    Marimba(b, 0.09 * i, Midi(notes[i]), 0.5);
    Bell(b, 0.09 * i, Midi(notes[i] + 12), 0.12, 0.2);
  }
  for (int n : {84, 88, 91}) MusicBox(b, 0.42, Midi(n), 0.3);
  Bell(b, 0.42, Midi(96), 0.15, 0.35);
  return Finish("win", b, 1.6, 0.5, 0.7f, 0.18f);
}

Track CellFly() {
  Buffer b = NewBuffer(0.5);
  Noise noise(5);
  // A band-pass sweeping upwards: the whoosh of the cell leaving the bar.
  double low = 0, band = 0;
  std::size_t n = b.samples.size();
  for (std::size_t i = 0; i < n; ++i) {
    double s = static_cast<double>(i) / b.rate;
    double progress = s / 0.45;
    double f = 500 * std::pow(7.0, std::min(1.0, progress));
    double k = 2 * std::sin(std::numbers::pi * f / b.rate);
    double x = noise.Next();
    low += k * band;
    double high = x - low - 0.5 * band;
    band += k * high;
    double env = std::sin(std::numbers::pi * std::min(1.0, progress)) * std::min(1.0, progress * 6);
    b.samples[i] += static_cast<float>(band * env * 0.6);
  }
  Marimba(b, 0, Midi(84), 0.35);
  return Finish("palette_cell_fly", b, 0.48, 0.08);
}

Track LevelComplete() {
  Buffer b = NewBuffer(4.0);
  // Ta-ta-ta-taaa on a horn, then a rising answer and a full, ringing chord.
  const struct {
    double t, dur;
    int note;
  } horn[] = {{0, 0.11, 67},   {0.15, 0.11, 67}, {0.3, 0.11, 67}, {0.45, 0.5, 72},
              {1.0, 0.18, 76}, {1.22, 0.18, 79}, {1.5, 1.3, 84}};
  for (const auto& h : horn) {
    Brass(b, h.t, h.dur, Midi(h.note), 0.35);
    Brass(b, h.t, h.dur, Midi(h.note - 12), 0.14);
  }
  for (int n : {60, 64, 67, 72}) Brass(b, 1.5, 1.3, Midi(n), 0.12);
  Kick(b, 0.45, 0.5);
  Kick(b, 1.5, 0.6);
  const int sparkle[] = {96, 100, 103, 108, 103, 100, 105, 108};
  for (int i = 0; i < 8; ++i) Bell(b, 1.55 + 0.11 * i, Midi(sparkle[i]), 0.08, 0.25);
  for (int n : {84, 88, 91, 96}) MusicBox(b, 1.5, Midi(n), 0.16);
  return Finish("level_complete", b, 3.6, 0.8, 0.8f, 0.25f);
}

Track DailyBonus() {
  Buffer b = NewBuffer(2.0);
  // Coins: bright metallic pings on a high pentatonic scale, closer and closer together.
  const int scale[] = {88, 91, 93, 96, 98, 100, 103, 105};
  Noise pick(17);
  double t = 0;
  for (int i = 0; i < 14; ++i) {
    int note = scale[static_cast<int>((pick.Next() + 1) * 3.99)];
    Bell(b, t, Midi(note), 0.22 - 0.008 * i, 0.18);
    t += 0.11 * std::pow(0.9, i);
  }
  for (int n : {79, 84, 88}) Marimba(b, 0, Midi(n), 0.35);
  Bell(b, t, Midi(108), 0.2, 0.4);
  return Finish("daily_bonus", b, 1.6, 0.5, 0.7f, 0.2f);
}

Track Gift() {
  Buffer b = NewBuffer(2.2);
  // A soft thump and a puff of air as the lid comes off, then a rising chime.
  Kick(b, 0, 0.6);
  Noise noise(9);
  double low = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(0.25 * b.rate); ++i) {
    double s = static_cast<double>(i) / b.rate;
    low += 0.08 * (noise.Next() - low);
    b.samples[i] += static_cast<float>(low * std::min(1.0, s / 0.01) * std::exp(-s / 0.06) * 1.6);
  }
  const int chime[] = {72, 76, 79, 84, 88, 91};
  for (int i = 0; i < 6; ++i) MusicBox(b, 0.12 + 0.085 * i, Midi(chime[i]), 0.3);
  for (int i = 0; i < 5; ++i) Bell(b, 0.62 + 0.07 * i, Midi(96 + 3 * (i % 3)), 0.08, 0.2);
  return Finish("gift", b, 1.9, 0.6, 0.75f, 0.22f);
}

}  // namespace

std::vector<Track> RenderEffects() {
  return {Click(), Win(), CellFly(), LevelComplete(), DailyBonus(), Gift()};
}

}  // namespace synth
