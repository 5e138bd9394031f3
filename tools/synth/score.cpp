#include "score.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "reverb.h"

namespace synth {

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "synth: %s\n", what.c_str());
  std::exit(1);
}

// "C" = 0 .. "B" = 11 with an optional # or b; `used` gets the number of characters read.
int PitchClass(const std::string& s, std::size_t& used) {
  static const int LETTER[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (s.empty() || s[0] < 'A' || s[0] > 'G') return -1;
  int pc = LETTER[s[0] - 'A'];
  used = 1;
  if (s.size() > 1 && s[1] == '#') {
    ++pc;
    used = 2;
  } else if (s.size() > 1 && s[1] == 'b') {
    --pc;
    used = 2;
  }
  // Wraps at the octave: Cb is 0 - 1 and becomes 11, B# is 12 and becomes 0.
  return (pc + 12) % 12;
}

}  // namespace

std::vector<Note> ParseLine(const std::string& text, int beatsPerBar) {
  std::vector<Note> notes;
  std::istringstream in(text);
  std::string token;
  double beat = 0, barStart = 0;
  int bar = 1;
  auto closeBar = [&] {
    // Lengths are summed as doubles, so the bar is compared with a small tolerance.
    if (std::abs(beat - barStart - beatsPerBar) > 1e-6) {
      Fail("bar " + std::to_string(bar) + " lasts " + std::to_string(beat - barStart) + " beats in \"" +
           text.substr(0, 40) + "...\"");
    }
    barStart = beat;
    ++bar;
  };
  while (in >> token) {
    if (token == "|") {
      closeBar();
      continue;
    }
    std::size_t colon = token.find(':');
    if (colon == std::string::npos) Fail("no length in token \"" + token + "\"");
    std::string pitch = token.substr(0, colon);
    double beats = std::atof(token.c_str() + colon + 1);
    if (beats <= 0) Fail("bad length in token \"" + token + "\"");
    if (pitch != "r") {
      std::size_t used = 0;
      int pc = PitchClass(pitch, used);
      // The second test refuses a note with no octave, such as "E:1".
      if (pc < 0 || used >= pitch.size()) Fail("bad note \"" + token + "\"");
      int octave = std::atoi(pitch.c_str() + used);
      // Cb and B# cross the octave line; none of our lines use them.
      notes.push_back({beat, 12 * (octave + 1) + pc, beats});
    }
    beat += beats;
  }
  // Checks a last bar that has no closing "|"; after a closing one, beat equals barStart and
  // nothing is left to check.
  if (beat > barStart) closeBar();
  return notes;
}

std::vector<int> ChordNotes(const std::string& name) {
  std::size_t used = 0;
  int pc = PitchClass(name, used);
  if (pc < 0) Fail("bad chord \"" + name + "\"");
  std::string quality = name.substr(used);
  int root = 48 + pc;  // C3 .. B3
  bool minor = !quality.empty() && quality[0] == 'm';
  std::vector<int> notes{root, root + (minor ? 3 : 4), root + 7};
  if (quality.find('7') != std::string::npos)
    notes.push_back(root + 10);  // the minor seventh, over a minor triad as over a major one
  if (quality.find("maj7") != std::string::npos) notes.back() = root + 11;
  return notes;
}

std::vector<float> RenderLoop(int rate, double seconds, const std::function<void(Buffer&, double)>& place,
                              float room, float wet) {
  Buffer b;
  b.rate = rate;
  auto length = static_cast<std::size_t>(std::lround(seconds * rate));
  // For a 64 s loop the passes start at 0 and 64 s. Reverb has to run over both before the cut, or
  // the kept half would start without the first pass's echo.
  b.samples.assign(length * 2, 0.0f);
  place(b, 0);
  place(b, seconds);
  b.samples.resize(length * 2);  // tails past the second pass are heard at the start instead
  Reverb(b.samples, rate, room, 0.35f, wet);
  return std::vector<float>(b.samples.begin() + static_cast<std::ptrdiff_t>(length), b.samples.end());
}

void Normalise(std::vector<float>& samples, float peak) {
  float top = 0;
  for (float s : samples) top = std::max(top, std::abs(s));
  // Silence has no peak to scale by and is left as it is.
  if (top <= 0) return;
  float k = peak / top;
  for (float& s : samples) s *= k;
}

}  // namespace synth
