#pragma once

#include <functional>
#include <string>
#include <vector>

#include "voices.h"

namespace synth {

struct Note {
  double beat;  // from the start of the line
  int midi;
  double beats;  // length
};

// Reads a melody written as "E5:1 G5:0.5 r:0.5 | D5:4 | ..." (note or r for a rest, then its
// length in beats; bars between |). A bar that does not add up to `beatsPerBar`, or a token
// that cannot be read, stops the program with the place of the fault.
std::vector<Note> ParseLine(const std::string& text, int beatsPerBar);

// A chord name such as "C", "F#m", "Bb", "G7", "Am7": the MIDI notes of its root position
// with the root in the octave from C3 up.
std::vector<int> ChordNotes(const std::string& name);

// Renders a loop of `seconds` that joins its own start without a seam: `place` adds every note
// of one pass at the given offset; two passes are rendered with reverb and the second kept, so
// ringing notes and reverb at the end carry over into the start as they will when it loops.
std::vector<float> RenderLoop(int rate, double seconds, const std::function<void(Buffer&, double)>& place,
                              float room, float wet);

// Scales to the given peak (0..1).
void Normalise(std::vector<float>& samples, float peak);

}  // namespace synth
