// Checks over the sound effects and music the synthesiser renders into assets/.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
const fs::path ASSETS = fs::path(HUEVILLE_SOURCE_DIR) / "assets";

struct Wav {
  int rate = 0;
  int channels = 0;
  int bits = 0;
  std::vector<std::int16_t> samples;
  double Seconds() const { return rate ? static_cast<double>(samples.size()) / channels / rate : 0; }
};

std::uint32_t Le32(const char* p) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(p[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(p[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(p[2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(p[3])) << 24;
}

// Reads a PCM WAV by walking its chunks; an empty result (rate 0) for anything malformed.
Wav ReadWav(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Wav wav;
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return wav;
  }
  std::size_t pos = 12;
  bool haveFormat = false;
  while (pos + 8 <= bytes.size()) {
    std::uint32_t size = Le32(bytes.data() + pos + 4);
    if (pos + 8 + size > bytes.size()) return {};
    const char* body = bytes.data() + pos + 8;
    if (std::memcmp(bytes.data() + pos, "fmt ", 4) == 0 && size >= 16) {
      if ((Le32(body) & 0xffff) != 1) return {};  // PCM only
      wav.channels = static_cast<int>(Le32(body) >> 16);
      wav.rate = static_cast<int>(Le32(body + 4));
      wav.bits = static_cast<int>(Le32(body + 12) >> 16);
      haveFormat = true;
    } else if (std::memcmp(bytes.data() + pos, "data", 4) == 0 && haveFormat && wav.bits == 16) {
      wav.samples.resize(size / 2);
      std::memcpy(wav.samples.data(), body, wav.samples.size() * 2);
      return wav;
    }
    pos += 8 + size + (size & 1);
  }
  return {};
}

double PeakDb(const Wav& w) {
  int peak = 0;
  for (std::int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return 20 * std::log10(std::max(peak, 1) / 32768.0);
}

const char* const SOUNDS[] = {"button_click",   "win",         "palette_cell_fly",
                              "level_complete", "daily_bonus", "gift"};
const char* const MUSIC[] = {"MainMusic1", "MainMusic2", "MainMusic3"};

// Effects are short, start and end in silence (no click when played or cut), and share one peak.
TEST(AudioFilesTest, SoundEffectsAreShortCleanAndNormalised) {
  for (const char* name : SOUNDS) {
    SCOPED_TRACE(name);
    Wav w = ReadWav(ASSETS / "sounds" / (std::string(name) + ".wav"));
    ASSERT_GT(w.rate, 0) << "not a 16-bit PCM WAV";
    EXPECT_TRUE(w.rate == 44100 || w.rate == 22050);
    EXPECT_GT(w.Seconds(), 0.03);
    EXPECT_LT(w.Seconds(), 5.0);
    EXPECT_LT(std::abs(w.samples.front()), 200);
    EXPECT_LT(std::abs(w.samples.back()), 200);
    EXPECT_NEAR(PeakDb(w), -1.0, 0.5);
  }
}

// A looping track must run at least a minute and join its end to its start without a jump. A
// track cut off at its end jumps by the whole amplitude of its ringing notes, far more than the
// signal moves from one sample to the next around the seam.
TEST(AudioFilesTest, MusicTracksLastAMinuteAndLoopWithoutASeam) {
  for (const char* name : MUSIC) {
    SCOPED_TRACE(name);
    Wav w = ReadWav(ASSETS / "music" / (std::string(name) + ".wav"));
    ASSERT_GT(w.rate, 0) << "not a 16-bit PCM WAV";
    ASSERT_EQ(w.channels, 1);
    EXPECT_GE(w.Seconds(), 60.0);
    ASSERT_GT(w.samples.size(), 100u);
    // The last 32 samples followed by the first 32, as the player hears them when it loops.
    std::vector<int> join(w.samples.end() - 32, w.samples.end());
    join.insert(join.end(), w.samples.begin(), w.samples.begin() + 32);
    auto step = [&](std::size_t i) { return std::abs(join[i] - join[i - 1]); };
    auto bend = [&](std::size_t i) { return std::abs(join[i] - 2 * join[i - 1] + join[i - 2]); };
    int localStep = 1, localBend = 1;
    for (std::size_t i = 2; i < join.size(); ++i) {
      if (i != 32) localStep = std::max(localStep, step(i));
      if (i != 32 && i != 33) localBend = std::max(localBend, bend(i));
    }
    EXPECT_LE(step(32), 2 * localStep);
    EXPECT_LE(std::max(bend(32), bend(33)), 2 * localBend);
    EXPECT_LT(PeakDb(w), -0.5) << "no headroom";
    EXPECT_GT(PeakDb(w), -12.0) << "too quiet";
  }
}

// The mixer the game uses opens every file.
TEST(AudioFilesTest, MixerLoadsEveryFile) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
  std::vector<fs::path> files;
  for (const char* n : SOUNDS) files.push_back(ASSETS / "sounds" / (std::string(n) + ".wav"));
  for (const char* n : MUSIC) files.push_back(ASSETS / "music" / (std::string(n) + ".wav"));
  for (const fs::path& f : files) {
    std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk(Mix_LoadWAV(f.string().c_str()),
                                                               Mix_FreeChunk);
    EXPECT_TRUE(chunk) << f << ": " << Mix_GetError();
    std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> music(Mix_LoadMUS(f.string().c_str()),
                                                               Mix_FreeMusic);
    EXPECT_TRUE(music) << f << ": " << Mix_GetError();
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The lists the scene builder reads name every clip, and only clips that exist.
TEST(AudioFilesTest, ManifestsListEveryClipAndOnlyExistingFiles) {
  struct Manifest {
    const char* dir;
    const char* key;
    std::set<std::string> expected;
  };
  const Manifest manifests[] = {{"sounds", "sounds", {std::begin(SOUNDS), std::end(SOUNDS)}},
                                {"music", "music", {std::begin(MUSIC), std::end(MUSIC)}}};
  for (const Manifest& m : manifests) {
    SCOPED_TRACE(m.dir);
    std::ifstream in(ASSETS / m.dir / (std::string(m.dir) + ".json"));
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded());
    std::set<std::string> listed;
    for (const auto& clip : doc.at(m.key)) {
      listed.insert(clip.at("name").get<std::string>());
      EXPECT_TRUE(fs::exists(ASSETS / m.dir / clip.at("file").get<std::string>())) << clip.at("file");
    }
    EXPECT_EQ(listed, m.expected);
  }
}

TEST(AudioFilesTest, AllAudioStaysWithinTheSizeBudget) {
  std::uintmax_t total = 0;
  for (const char* dir : {"sounds", "music"}) {
    for (const auto& f : fs::directory_iterator(ASSETS / dir)) total += f.file_size();
  }
  EXPECT_LT(total, 12u * 1000 * 1000);
}

}  // namespace
