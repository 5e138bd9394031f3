/*
 * Checks playback state and the play log of audio sources, mostly without a device. In silent mode
 * a clip's end is worked out from the scene clock, so tests step frames by hand and know exactly
 * when a sound is over. The last test goes through the real mixer instead and is skipped where no
 * device opens. Each started sound leaves a log entry, which is how one-shots and refused plays
 * are told apart.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>

#include "audio_test_clips.h"
#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/task/task.h"

namespace engine {
namespace {

// One frame at 60 per second; the times used with Run are whole numbers of these.
constexpr double STEP = 1.0 / 60.0;

std::shared_ptr<AudioClip> Clip(const char* name, double seconds,
                                AudioClip::Mode mode = AudioClip::Mode::Sound) {
  // Mono at 8 kHz, so 0.5 s becomes 4000 frames of silence.
  auto clip = AudioClip::FromBytes(name, test_clips::Wav(8000, 1, static_cast<int>(seconds * 8000)), mode);
  EXPECT_TRUE(clip) << clip.error();
  // A failed load is reported above and yields null here, so reading the result cannot itself
  // fail.
  return std::move(clip).value_or(nullptr);
}

struct SilentAudioTest : testing::Test {
  SilentAudioTest() {
    scene.time().SetFixedStep(STEP);
    audio = &scene.AddService<Audio>(std::make_unique<Audio>(scene, Audio::Options{.silent = true}));
    source = &scene.CreateObject("Sound").AddComponent<AudioSource>();
  }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when a quotient such
    // as 0.1 / STEP lands just under 6.
    for (int frames = static_cast<int>(seconds / STEP + 0.5); frames > 0; --frames) {
      scene.Step(STEP);
      scene.EndFrame();
    }
  }

  Scene scene;
  Audio* audio = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(SilentAudioTest, PlaysForTheClipLengthOnTheSceneClock) {
  EXPECT_TRUE(audio->silent());
  source->SetClip(Clip("click", 0.5));
  Run(0.1);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // 0.45 s is still inside the 0.5 s clip; the next 0.1 s takes it to 0.55 s, past the end.
  Run(0.45);
  EXPECT_TRUE(source->isPlaying());
  Run(0.1);
  EXPECT_FALSE(source->isPlaying());

  // Play restarts; Stop ends it at once.
  source->Play();
  Run(0.3);
  // Without a restart the clip would be over at 0.6 s in total; it still plays because the second
  // Play put it back to 0, so it is only 0.3 s in.
  source->Play();
  Run(0.3);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());

  // One entry for each of the three Play calls, stamped with the scene time of the call: the first
  // came after 0.1 s.
  ASSERT_EQ(audio->playLog().size(), 3u);
  EXPECT_EQ(audio->playLog()[0].clip, "click");
  EXPECT_NEAR(audio->playLog()[0].time, 0.1, 1e-9);
  EXPECT_FALSE(audio->playLog()[0].oneShot);
}

TEST_F(SilentAudioTest, LoopMuteVolumeAndPause) {
  source->SetClip(Clip("music", 0.5));
  source->SetLoop(true);
  source->SetMute(true);
  source->SetVolume(1.5f);
  // Volume is capped at 1, so 1.5 is stored as 1.
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  source->Play();
  // Four times the clip's length, so only looping can keep it playing.
  Run(2.0);
  // A muted source plays on unheard.
  EXPECT_TRUE(source->isPlaying());
  const AudioPlay* play = audio->LastPlay("music");
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(play->loop);
  EXPECT_TRUE(play->muted);

  // Pausing freezes the clip's time: a 0.5 s clip paused after 0.2 s ends 0.3 s after resuming.
  source->SetLoop(false);
  source->SetMute(false);
  source->Play();
  Run(0.2);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  // Longer than the whole clip, so any time counted while paused would end it.
  Run(1.0);
  source->UnPause();
  Run(0.25);
  EXPECT_TRUE(source->isPlaying());
  Run(0.1);
  EXPECT_FALSE(source->isPlaying());
}

// The clip is taken by value so that the coroutine keeps its own reference across the wait; the
// source is held by reference and must outlive the task.
Task WinAfterLastTile(AudioSource& source, std::shared_ptr<AudioClip> win) {
  co_await Seconds(0.15);
  source.PlayOneShot(win, 0.5f);
}

TEST_F(SilentAudioTest, OneShotsAreLoggedAndLeaveTheSourceClipAlone) {
  auto win = Clip("win", 1.0);
  source->SetClip(Clip("theme", 10.0));
  source->SetVolume(0.8f);
  source->Play();
  Run(0.5);
  const double lastTile = scene.time().time();
  source->StartTask(WinAfterLastTile(*source, win));
  Run(0.5);

  const AudioPlay* play = audio->LastPlay("win");
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(play->oneShot);
  // 0.15 s is nine frames, and half a frame of tolerance rejects a sound that comes one frame
  // early or late.
  EXPECT_NEAR(play->time - lastTile, 0.15, STEP / 2);
  // The source's volume times the one-shot's own: 0.8 * 0.5.
  EXPECT_FLOAT_EQ(play->volume, 0.4f);
  EXPECT_EQ(audio->LastPlay("lose"), nullptr);

  // Stopping the source's clip stops its one-shots with it; a one-shot alone is no "playing".
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  source->PlayOneShot(win);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentAudioTest, OnlyOneStreamedTrackAndDisablingStops) {
  auto& other = scene.CreateObject("Music2").AddComponent<AudioSource>();
  source->SetClip(Clip("track1", 30.0, AudioClip::Mode::Stream));
  other.SetClip(Clip("track2", 30.0, AudioClip::Mode::Stream));
  source->Play();
  Run(0.1);
  other.Play();
  // Starting a second streamed clip stops the first, although they belong to different sources.
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(other.isPlaying());

  other.gameObject().SetActive(false);
  EXPECT_FALSE(other.isPlaying());
  other.gameObject().SetActive(true);
  // Activating the object again does not resume the sound; it takes a new Play.
  EXPECT_FALSE(other.isPlaying());
}

TEST(AudioDevice, PlaysOnTheMixerWhenADeviceOpens) {
  Scene scene;
  // Tests run with SDL's dummy audio driver, which mixes for real but outputs nothing.
  auto& audio = scene.AddService<Audio>(std::make_unique<Audio>(scene));
  if (audio.silent()) GTEST_SKIP() << "no audio device here";
  auto& source = scene.CreateObject("Sound").AddComponent<AudioSource>();
  // No frames are stepped in this test, so each state has to change within the call itself; 5 s
  // leaves no chance of the clip ending by itself.
  source.SetClip(Clip("long", 5.0));
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  source.SetVolume(0.3f);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());

  auto& music = scene.CreateObject("Music").AddComponent<AudioSource>();
  music.SetClip(Clip("track", 5.0, AudioClip::Mode::Stream));
  music.SetLoop(true);
  music.Play();
  EXPECT_TRUE(music.isPlaying());
  // One entry each for the long clip and the track; resuming with UnPause adds none.
  EXPECT_EQ(audio.playLog().size(), 2u);

  // A clip the mixer cannot decode is logged once and not played.
  auto fake = AudioClip::FromBytes("fake", test_clips::OggSkeleton(test_clips::VorbisHeader(44100), 44100));
  ASSERT_TRUE(fake) << fake.error();
  source.SetClip(*fake);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  // Still two: a play that fails does not reach the log.
  EXPECT_EQ(audio.playLog().size(), 2u);
}

}  // namespace
}  // namespace engine
