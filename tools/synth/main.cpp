// synth: renders the sound effects into assets/sounds and the music into assets/music as
// 16-bit mono WAV, and prints each file's length and levels. Usage: synth [--root DIR]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "effects.h"
#include "tracks.h"
#include "wav_file.h"

namespace fs = std::filesystem;

namespace {

// Prints length, peak and RMS, with levels relative to a full scale of 1.0: a peak of 0.89 shows
// as -1.0 dBFS. The 1e-9 floor makes silence read -180 instead of minus infinity.
void Report(const synth::Track& t, int rate) {
  double peak = 0, sum = 0;
  for (float s : t.samples) {
    peak = std::max(peak, static_cast<double>(std::abs(s)));
    sum += static_cast<double>(s) * s;
  }
  // The lower bound of 1 keeps an empty track from dividing zero by zero.
  double rms = std::sqrt(sum / std::max<std::size_t>(1, t.samples.size()));
  std::printf("  %-18s %7.2f s  peak %6.1f dBFS  rms %6.1f dBFS\n", t.name.c_str(),
              static_cast<double>(t.samples.size()) / rate, 20 * std::log10(std::max(peak, 1e-9)),
              20 * std::log10(std::max(rms, 1e-9)));
}

// Writes one WAV per track, named after it, and reports its levels. The result is false if at
// least one write failed.
bool WriteAll(const std::vector<synth::Track>& tracks, const fs::path& dir, int rate) {
  fs::create_directories(dir);
  bool ok = true;
  for (const synth::Track& t : tracks) {
    // The write stands left of &&, so a failure earlier in the list does not skip the later
    // tracks.
    ok = synth::WriteWav((dir / (t.name + ".wav")).string(), t.samples, rate) && ok;
    Report(t, rate);
  }
  return ok;
}

// Names the scene builder looks clips up by, and what plays each one.
bool WriteManifest(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& clips,
                   bool loop) {
  // The ordered type keeps keys as inserted; the plain json type would sort them by name.
  nlohmann::ordered_json doc;
  doc["about"] = loop ? "Background music: 16-bit mono WAV, each a seamless loop; index is Music.Type."
                      : "Sound effects: 16-bit mono WAV, peak at -1 dBFS; use says who plays each one.";
  // Made an array explicitly so that an empty clip list is written as [] and not null.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  int index = 1;
  for (const auto& [name, use] : clips) {
    // A braced list whose elements are pairs starting with a string becomes a JSON object, not an
    // array of arrays.
    nlohmann::ordered_json clip{{"name", name}, {"file", name + ".wav"}, {"use", use}};
    if (loop) {
      clip["index"] = index++;
      clip["loop"] = true;
    }
    list.push_back(clip);
  }
  doc[loop ? "music" : "sounds"] = list;
  std::ofstream out(path);
  out << doc.dump(2) << "\n";
  // Closing flushes the last data, so a full disk shows in the stream state tested next. A failed
  // open ends up there too.
  out.close();
  if (!out) std::fprintf(stderr, "synth: cannot write %s\n", path.string().c_str());
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  fs::path root = HUEVILLE_SOURCE_DIR;
  for (int i = 1; i < argc; ++i) {
    // A --root with no value after it fails this test and gets the usage text.
    if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
      root = argv[++i];
    } else {
      std::fprintf(stderr, "usage: synth [--root DIR]\n");
      return 2;
    }
  }
  std::printf("sounds (%d Hz):\n", synth::EFFECT_RATE);
  // The tracks go first because WriteAll creates the folder that the manifest is written into.
  bool ok = WriteAll(synth::RenderEffects(), root / "assets/sounds", synth::EFFECT_RATE);
  std::printf("music (%d Hz, looping):\n", synth::MUSIC_RATE);
  ok = WriteAll(synth::RenderMusic(), root / "assets/music", synth::MUSIC_RATE) && ok;
  // These names must match those given to the tracks, since the manifest derives each file name
  // from them. The call comes before && so it runs even after an earlier failure.
  ok = WriteManifest(root / "assets/sounds/sounds.json",
                     {{"button_click", "every button's click (Sound.Button.Default)"},
                      {"win", "a finished picture (Sound.Others.Win)"},
                      {"palette_cell_fly", "a finished number's cell leaving the palette bar"},
                      {"level_complete", "a finished map level"},
                      {"daily_bonus", "the daily bonus window opening and its claim"},
                      {"gift", "the random present window opening"}},
                     false) &&
       ok;
  ok = WriteManifest(root / "assets/music/music.json",
                     {{"MainMusic1", "marimba and plucked tune, C major"},
                      {"MainMusic2", "warm pad and music-box waltz, F major"},
                      {"MainMusic3", "strummed small guitar and flute, G major"}},
                     true) &&
       ok;
  return ok ? 0 : 1;
}
