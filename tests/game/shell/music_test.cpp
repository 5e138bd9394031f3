/*
 * Checks how Music changes tracks: it fades the old one out, then starts the new one, and follows
 * the enabled setting throughout. Each test begins with music off in a fresh store and one frame
 * already run. Volume and clip are read from the audio source, while the play log shows what was
 * really started, so a track that is set but silent can be told from one that plays.
 */
#include "game/shell/music.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/shell/audio_fixture.h"

namespace game::audio_test {
namespace {

struct MusicTest : AudioFixture {
  MusicTest() {
    AddMusic();
    Frame();
  }
  engine::AudioSource& Source() { return *music->audioSource; }
  // Turns music on and lets the first track come in.
  void PlayingTrack1() {
    // Needed first, because with music off a track is set but never started.
    music->SetEnabled(true, false);
    music->Play(Music::Type::MainMusic1);
    // 36 frames, a little more than the half second a change takes.
    Wait(0.6);
    ASSERT_TRUE(Source().isPlaying());
  }
};

}  // namespace

TEST_F(MusicTest, OnAFreshStoreMusicIsOffAndAPlayedTrackIsSetButNotHeard) {
  EXPECT_FALSE(Music::IsEnabled());
  EXPECT_TRUE(Music::IsMuted());
  music->Play(Music::Type::MainMusic2);
  EXPECT_TRUE(music->IsFading());
  Wait(0.6);
  EXPECT_FALSE(music->IsFading());
  EXPECT_EQ(music->currentType, Music::Type::MainMusic2);
  EXPECT_EQ(Source().clip()->name(), "MainMusic2");
  EXPECT_FALSE(Source().isPlaying());
  EXPECT_FLOAT_EQ(Source().volume(), 1);
  EXPECT_EQ(Plays("MainMusic2"), 0);
}

TEST_F(MusicTest, ANewTrackFadesTheOldOneOutInFiveStepsOfATenthOfASecond) {
  PlayingTrack1();
  const double start = scene.time().time();
  // The first step happens inside Play, so the volume is 0.8 before any frame has run. The levels
  // then fall at about 0, 0.1, 0.2, 0.3 and 0.4 s, and the new track starts at about 0.5 s.
  music->Play(Music::Type::MainMusic2);
  // Each level the volume passes through, and when; until the new track starts.
  std::vector<float> levels{Source().volume()};
  std::vector<double> times{0};
  while (!audio->LastPlay("MainMusic2") && scene.time().time() - start < 1) {
    Frame();
    // In this frame the volume already belongs to the new track and would be recorded as a sixth
    // level.
    if (audio->LastPlay("MainMusic2")) break;
    EXPECT_TRUE(Source().isPlaying()) << "the old track plays on while it fades";
    if (Source().volume() != levels.back()) {
      levels.push_back(Source().volume());
      times.push_back(scene.time().time() - start);
    }
  }
  const std::vector<float> expected{0.8f, 0.6f, 0.4f, 0.2f, 0.0f};
  ASSERT_EQ(levels.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(levels[i], expected[i], 1e-4f) << i;
    // A wait of 0.1 s ends at the first frame at or past it.
    if (i > 0) {
      EXPECT_NEAR(times[i] - times[i - 1], 0.1, STEP + 1e-6) << i;
    }
  }
  const engine::AudioPlay* play = audio->LastPlay("MainMusic2");
  ASSERT_NE(play, nullptr);
  // Each of the five waits may end up to a frame late, so the allowance is five frames.
  EXPECT_NEAR(play->time - start, 0.5, 5 * STEP);
  EXPECT_TRUE(play->loop);
  EXPECT_FLOAT_EQ(Source().volume(), 1);
  EXPECT_EQ(music->currentType, Music::Type::MainMusic2);
}

TEST_F(MusicTest, ThePlayingTrackIsLeftAloneAndNoneDoesNothing) {
  PlayingTrack1();
  const std::size_t starts = audio->playLog().size();
  music->Play(Music::Type::MainMusic1);
  music->Play(Music::Type::None);
  // Without an argument it concerns the current track, which is already playing.
  music->Play();
  EXPECT_FALSE(music->IsFading());
  Wait(0.6);
  EXPECT_EQ(audio->playLog().size(), starts);
  EXPECT_FLOAT_EQ(Source().volume(), 1);
}

TEST_F(MusicTest, ASetButStoppedTrackRestartsWithAFade) {
  PlayingTrack1();
  // The track stays set after this, so the next Play must look at whether it is playing and not
  // only at which one it is.
  music->Stop();
  EXPECT_FALSE(Source().isPlaying());
  music->Play(Music::Type::MainMusic1);
  EXPECT_TRUE(music->IsFading());
  Wait(0.6);
  EXPECT_TRUE(Source().isPlaying());
  EXPECT_EQ(Plays("MainMusic1"), 2);
}

TEST_F(MusicTest, DisablingStopsAtOnceAndEnablingBringsTheCurrentTrackBack) {
  PlayingTrack1();
  music->SetEnabled(false, true);
  EXPECT_FALSE(Source().isPlaying());
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(prefs->GetInt("music_enabled", -1), 0);
  music->SetEnabled(true, true);
  EXPECT_TRUE(music->IsFading());
  Wait(0.6);
  EXPECT_TRUE(Source().isPlaying());
  EXPECT_EQ(Source().clip()->name(), "MainMusic1");
  EXPECT_EQ(prefs->GetInt("music_enabled", -1), 1);
}

// Two changes in quick succession: the second choice is what plays, and only once.
TEST_F(MusicTest, AChangeDuringAFadeEndsOnTheLatestChoice) {
  PlayingTrack1();
  music->Play(Music::Type::MainMusic2);
  // Twelve frames, so the fade is under way but not finished when the next choices come.
  Wait(0.2);
  music->Play(Music::Type::MainMusic2);  // the same choice again keeps the fade going
  music->Play(Music::Type::MainMusic3);
  // Long enough for a whole fade, even if the last choice had begun it anew.
  Wait(0.6);
  EXPECT_EQ(music->currentType, Music::Type::MainMusic3);
  EXPECT_TRUE(Source().isPlaying());
  EXPECT_EQ(Plays("MainMusic2"), 0);
  EXPECT_EQ(Plays("MainMusic3"), 1);
}

}  // namespace game::audio_test
