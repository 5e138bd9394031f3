/*
 * Checks how a sound's length is read from its bytes and how clips are built on top of that. The
 * inputs come from small WAV and Ogg builders, so each expected length follows from a rate and a
 * frame count. Bad input has to come back as an error with a text, not as a clip of length zero.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "audio_test_clips.h"
#include "engine/audio/clip_length.h"

namespace engine {
namespace {

using namespace test_clips;

TEST(ClipLength, ComesFromTheHeadersOfWavAndOgg) {
  auto truncated = Wav(8000, 1, 8000);
  // The header still announces 16000 bytes of samples; cutting 4000 leaves 12000, which is 6000
  // frames or 0.75 s at 8 kHz.
  truncated.resize(truncated.size() - 4000);  // half the samples are missing
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    double seconds;
  };
  // Ogg lengths come from the last page that has a position: 88200 / 44100 is 2 s. Opus positions
  // count at 48 kHz and include the pre-skip, so (48312 - 312) / 48000 is 1 s.
  const Case cases[] = {
      {"wav mono 8 kHz", Wav(8000, 1, 4000), 0.5},
      {"wav stereo 44.1 kHz", Wav(44100, 2, 44100), 1.0},
      {"wav with a padded chunk before the data", Wav(22050, 1, 11025, true), 0.5},
      {"truncated wav plays what it has", truncated, 0.75},
      {"ogg vorbis", OggSkeleton(VorbisHeader(44100), 88200), 2.0},
      {"ogg opus, pre-skip removed", OggSkeleton(OpusHeader(312), 48000 + 312), 1.0},
  };
  for (const auto& c : cases) {
    auto length = ProbeClipLength(c.bytes);
    ASSERT_TRUE(length) << c.name << ": " << length.error();
    EXPECT_NEAR(*length, c.seconds, 1e-9) << c.name;
  }
}

TEST(ClipLength, RefusesWhatIsNotASound) {
  auto noData = Wav(8000, 1, 10);
  // 12 bytes of RIFF header plus 24 of format chunk; the data chunk's own tag is already cut off.
  noData.resize(36);  // the header and format chunk only
  const std::vector<std::vector<std::uint8_t>> bad = {
      {},
      {'R', 'I', 'F', 'F'},
      std::vector<std::uint8_t>(64, 0),
      noData,
      OggSkeleton(std::vector<std::uint8_t>(30, 1), 100),  // neither Vorbis nor Opus
  };
  for (size_t i = 0; i < bad.size(); ++i) {
    auto length = ProbeClipLength(bad[i]);
    EXPECT_FALSE(length) << i;
    EXPECT_FALSE(length.error().empty()) << i;
  }
}

TEST(AudioClip, LoadsAFileAndIsNamedAfterIt) {
  std::string path = testing::TempDir() + "/win.wav";
  auto wav = Wav(8000, 1, 2000);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // Load opens the file.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));

  auto clip = AudioClip::Load(path);
  ASSERT_TRUE(clip) << clip.error();
  ASSERT_NE(*clip, nullptr);
  EXPECT_EQ((*clip)->name(), "win");
  EXPECT_DOUBLE_EQ((*clip)->length(), 0.25);
  EXPECT_FALSE((*clip)->streamed());
  auto streamed = AudioClip::Load(path, AudioClip::Mode::Stream);
  ASSERT_TRUE(streamed) << streamed.error();
  EXPECT_TRUE((*streamed)->streamed());
  // Removed here so that the next Load of the same path fails.
  std::remove(path.c_str());

  auto missing = AudioClip::Load(path, AudioClip::Mode::Sound);
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error().find("win.wav"), std::string::npos) << missing.error();
  // Bytes have no path, so the error has to carry the name given here.
  auto noise = AudioClip::FromBytes("noise", {1, 2, 3}, AudioClip::Mode::Sound);
  EXPECT_FALSE(noise);
  EXPECT_NE(noise.error().find("noise"), std::string::npos) << noise.error();
}

}  // namespace
}  // namespace engine
