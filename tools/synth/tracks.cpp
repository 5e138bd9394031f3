/*
 * Composes the three looping music tracks. Each function parses its melody, then defines a place
 * callback that adds chords, bass and tune to a buffer from a given start time. RenderLoop calls
 * it twice and keeps the second pass, and the result is normalised. The loop length is written out
 * in beats, so it must be changed together with the chords and melody. RenderMusic runs the three
 * at once.
 */
#include "tracks.h"

#include <future>
#include <sstream>

#include "score.h"
#include "voices.h"

namespace synth {

namespace {

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// Marimba and a plucked melody in C major, 90 beats a minute, 24 bars of 4.
Track Garden() {
  // Seconds per beat, about 0.667.
  const double BEAT = 60.0 / 90;
  const std::vector<std::string> chords = Words(
      "C G Am F C F G G "
      "F G Em Am Dm G C C "
      "C G Am F Dm G C G");
  const std::vector<Note> melody = ParseLine(
      "E5:1 G5:1 E5:1 C5:1 | D5:1.5 B4:0.5 D5:2 | C5:1 E5:1 A5:1.5 G5:0.5 | F5:2 E5:1 C5:1 | "
      "E5:1 G5:1 C6:1.5 B5:0.5 | A5:1 G5:1 F5:1 E5:1 | D5:1 E5:0.5 F5:0.5 G5:1 B4:1 | D5:3 r:1 | "
      "A4:1 C5:1 F5:1 A5:1 | G5:2 D5:1 B4:1 | E5:1 G5:1 B5:1.5 A5:0.5 | A5:2 E5:2 | "
      "F5:1 E5:1 D5:1 F5:1 | E5:1 D5:1 B4:1 G4:1 | C5:1 E5:1 G5:1 E5:1 | C5:3 r:1 | "
      "E5:1 G5:1 E5:1 C5:1 | D5:1.5 B4:0.5 D5:2 | C5:1 E5:1 A5:1.5 G5:0.5 | F5:1 A5:1 C6:2 | "
      "D6:1 C6:1 A5:1 F5:1 | G5:1 F5:1 D5:1 B4:1 | C5:2 E5:1 G5:1 | D5:2 r:2",
      4);
  auto place = [&](Buffer& b, double at) {
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
      std::vector<int> c = ChordNotes(chords[bar]);
      double t0 = at + static_cast<double>(bar) * 4 * BEAT;
      // The pattern starts an octave above the chord's root. For C, with root 48 and a third of 4,
      // it plays 60 67 76 67 72 67 76 67, one note every half beat.
      int r = c[0] + 12, third = c[1] - c[0];
      const int arp[8] = {r, r + 7, r + 12 + third, r + 7, r + 12, r + 7, r + 12 + third, r + 7};
      for (int i = 0; i < 8; ++i) {
        // Notes on the beat are louder than those between, and the first of the bar is louder
        // still: 0.264, against 0.22 and 0.15.
        double vel = (i % 2 == 0 ? 0.22 : 0.15) * (i == 0 ? 1.2 : 1.0);
        Marimba(b, t0 + i * BEAT / 2, Midi(arp[i]), vel);
      }
      // Root, then fifth, both an octave below the chord: 36 and 43 for C. Each lasts 1.8 of its 2
      // beats, a little short of the next.
      Bass(b, t0, BEAT * 1.8, Midi(c[0] - 12), 0.32);
      Bass(b, t0 + 2 * BEAT, BEAT * 1.8, Midi(c[0] - 5), 0.26);
    }
    for (const Note& n : melody) Pluck(b, at + n.beat * BEAT, Midi(n.midi), 0.42, 0.6);
  };
  // 24 bars of 4 beats make 96 beats, or 64 s.
  Track t{"MainMusic1", RenderLoop(MUSIC_RATE, 96 * BEAT, place, 0.8f, 0.22f)};
  // One gain for the whole loop keeps its end matched to its start, which a fade would not.
  Normalise(t.samples, 0.7f);
  return t;
}

// A warm pad under a music-box waltz in F major, 90 beats a minute, 32 bars of 3.
Track Lullaby() {
  const double BEAT = 60.0 / 90;
  const std::vector<std::string> chords = Words("F Dm Bb C F Am Bb C Dm Bb F C Bb C F C");  // two bars each
  const std::vector<Note> melody = ParseLine(
      "A5:2 C6:1 | F5:3 | D6:2 C6:1 | A5:3 | Bb5:1 A5:1 G5:1 | F5:2 D5:1 | E5:2 G5:1 | C6:3 | "
      "A5:2 C6:1 | F6:2 E6:1 | E6:2 C6:1 | A5:3 | D6:1 C6:1 Bb5:1 | A5:1 G5:1 F5:1 | G5:3 | r:3 | "
      "F5:1 A5:1 D6:1 | C6:3 | Bb5:1 D6:1 F6:1 | D6:3 | C6:2 A5:1 | F5:3 | G5:1 A5:1 Bb5:1 | C6:3 | "
      "D6:2 Bb5:1 | F5:3 | E5:1 G5:1 C6:1 | E6:3 | F6:2 C6:1 | A5:3 | G5:2 E5:1 | C5:3",
      3);
  auto place = [&](Buffer& b, double at) {
    for (std::size_t i = 0; i < chords.size(); ++i) {
      std::vector<int> c = ChordNotes(chords[i]);
      // A chord spans two bars of 3 beats, so 16 chords fill the 96 beats of the loop.
      double t0 = at + static_cast<double>(i) * 6 * BEAT;
      // The chord takes 4 s and the pad is given 3.6 s of it, leaving 0.4 s before the next chord
      // starts.
      for (int n : c) Pad(b, t0, 6 * BEAT - 0.4, Midi(n), 0.07);
      Pad(b, t0, 6 * BEAT - 0.4, Midi(c[0] - 12), 0.08);
      for (int bar = 0; bar < 2; ++bar) {
        double tb = t0 + bar * 3 * BEAT;
        // The waltz figure is bass on the first beat, then the chord's third and fifth an octave
        // up on the second and third. For F that is 41, 69, 72.
        Bass(b, tb, BEAT * 2.5, Midi(c[0] - 12), 0.16);
        MusicBox(b, tb + BEAT, Midi(c[1] + 12), 0.09);
        MusicBox(b, tb + 2 * BEAT, Midi(c[2] + 12), 0.08);
      }
    }
    for (const Note& n : melody) MusicBox(b, at + n.beat * BEAT, Midi(n.midi), 0.3);
  };
  Track t{"MainMusic2", RenderLoop(MUSIC_RATE, 96 * BEAT, place, 0.84f, 0.32f)};
  Normalise(t.samples, 0.7f);
  return t;
}

// A strummed small-guitar pattern with a flute tune in G major, 120 beats a minute, 32 bars of 4.
Track Picnic() {
  const double BEAT = 0.5;
  const std::vector<std::string> chords = Words(
      "G Em C D G Em C D "
      "C D Bm Em C D G G "
      "G Em C D G Em C D "
      "Am D G Em C D G D");
  // The small guitar's re-entrant tuning gives each chord a bright, close voicing.
  auto shape = [](const std::string& chord) -> std::vector<int> {
    if (chord == "G") return {67, 62, 67, 71};
    if (chord == "Em") return {67, 64, 67, 71};
    if (chord == "C") return {67, 60, 64, 72};
    if (chord == "D") return {69, 62, 66, 69};
    if (chord == "Am") return {69, 60, 64, 69};
    return {71, 62, 66, 71};  // Bm
  };
  // Eight bars, used for the first and third quarters of the tune. The closing "| " must stay,
  // because the text joined on begins a new bar.
  const std::string sectionA =
      "B5:1.5 A5:0.5 G5:1 D5:1 | E5:2 G5:1 B5:1 | C6:1.5 B5:0.5 A5:1 G5:1 | A5:3 r:1 | "
      "B5:1.5 A5:0.5 G5:1 B5:1 | D6:2 B5:1 G5:1 | E5:1 G5:1 A5:1 C6:1 | B5:2 A5:2 | ";
  const std::vector<Note> melody =
      ParseLine(sectionA +
                    "G5:1 E5:1 G5:1 C6:1 | A5:2 F#5:1 D5:1 | F#5:1 B5:1 D6:1 B5:1 | G5:3 r:1 | "
                    "E5:1 G5:1 C6:1 E6:1 | D6:1 C6:1 A5:1 F#5:1 | G5:2 B5:1 D6:1 | G6:2 r:2 | " +
                    sectionA +
                    "C6:1.5 B5:0.5 A5:1 E5:1 | F#5:2 A5:1 D6:1 | B5:1.5 A5:0.5 G5:1 D5:1 | E5:2 G5:2 | "
                    "E6:1 D6:1 C6:1 G5:1 | A5:2 D6:2 | B5:1 A5:1 G5:1 B5:1 | A5:3 r:1",
                4);
  // Island strum: down, down-up, up-down-up.
  struct Stroke {
    double beat;
    bool down;
    double vel;
  };
  const Stroke strum[6] = {{0, true, 0.24},    {1, true, 0.18}, {1.5, false, 0.12},
                           {2.5, false, 0.13}, {3, true, 0.18}, {3.5, false, 0.12}};
  auto place = [&](Buffer& b, double at) {
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
      std::vector<int> notes = shape(chords[bar]);
      std::vector<int> c = ChordNotes(chords[bar]);
      double t0 = at + static_cast<double>(bar) * 4 * BEAT;
      for (const Stroke& s : strum) {
        for (std::size_t k = 0; k < notes.size(); ++k) {
          // A down stroke runs through the strings in order and an up stroke in reverse. The delay
          // per string spreads the chord: the last of four sounds 36 ms after the first going
          // down, 24 ms going up.
          std::size_t string = s.down ? k : notes.size() - 1 - k;
          Pluck(b, t0 + s.beat * BEAT + static_cast<double>(k) * (s.down ? 0.012 : 0.008),
                Midi(notes[string]), s.vel, s.down ? 0.5 : 0.7);
        }
      }
      Bass(b, t0, BEAT * 1.5, Midi(c[0] - 12), 0.3);
      Bass(b, t0 + 2 * BEAT, BEAT * 1.5, Midi(c[0] - 5), 0.24);
      Kick(b, t0, 0.3);
      Kick(b, t0 + 2 * BEAT, 0.22);
      for (int e = 0; e < 8; ++e) {
        // Shakes between the beats are the louder ones. The last argument differs for each half
        // beat, 19 for bar 2 and e 3, yet is the same in both passes of the loop.
        Shaker(b, t0 + e * BEAT / 2, e % 2 == 1 ? 0.16 : 0.09, static_cast<std::uint32_t>(bar * 8 + e));
      }
    }
    // Notes are held for 90% of their length, which leaves a short gap before the next.
    for (const Note& n : melody) Flute(b, at + n.beat * BEAT, n.beats * BEAT * 0.9, Midi(n.midi), 0.16);
  };
  // 32 bars of 4 beats make 128 beats, or 64 s at this tempo.
  Track t{"MainMusic3", RenderLoop(MUSIC_RATE, 128 * BEAT, place, 0.75f, 0.2f)};
  Normalise(t.samples, 0.7f);
  return t;
}

}  // namespace

std::vector<Track> RenderMusic() {
  // The tracks share nothing, so they render side by side.
  auto garden = std::async(std::launch::async, Garden);
  // The async policy starts a thread at once; the default could put the work off until get(). The
  // third track renders on the calling thread meanwhile.
  auto lullaby = std::async(std::launch::async, Lullaby);
  Track picnic = Picnic();
  // get() waits for its track, and the order here is fixed whichever finishes first.
  return {garden.get(), lullaby.get(), std::move(picnic)};
}

}  // namespace synth
