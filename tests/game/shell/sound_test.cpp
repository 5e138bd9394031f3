/*
 * Checks how sound effects play, mute and loop by driving a Sound object and reading the plays
 * that the audio fixture records. The constructor adds the object and runs one frame before each
 * test, so its start is over when a test first touches it. Clicks and single effects go out on one
 * source and the looping effect on another, while the on/off setting is stored under
 * sound_enabled.
 */
#include "game/shell/sound.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/audio_fixture.h"
#include "game/shell/my_button.h"

namespace game::audio_test {
namespace {

struct SoundTest : AudioFixture {
  SoundTest() {
    AddSound();
    Frame();
  }
};

}  // namespace

TEST_F(SoundTest, ClicksAndTheWinSoundPlayOnTheOneShotSource) {
  EXPECT_TRUE(Sound::IsEnabled());
  sound->PlayButton(Sound::Button::Default);
  sound->Play(Sound::Others::Win, 0.5f);
  const engine::AudioPlay* click = audio->LastPlay("button_click");
  const engine::AudioPlay* win = audio->LastPlay("win");
  ASSERT_TRUE(click && win);
  EXPECT_TRUE(click->oneShot);
  EXPECT_FALSE(click->muted);
  EXPECT_TRUE(win->oneShot);
  EXPECT_FLOAT_EQ(win->volume, 0.5f);
  // The volume passed to Play stays set on the shared source, not only on the recorded play.
  EXPECT_FLOAT_EQ(sound->audioSource->volume(), 0.5f);
}

TEST_F(SoundTest, SwitchedOffEverythingRunsMutedOnBothSources) {
  sound->PlayLooping(Sound::Others::Win, 1);
  sound->SetEnabled(false);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(prefs->GetInt("sound_enabled", -1), 0);
  EXPECT_TRUE(sound->audioSource->mute());
  EXPECT_TRUE(sound->loopAudioSource->mute());
  sound->PlayButton(Sound::Button::Default);
  // A muted click is still recorded, so switching off silences plays rather than skipping them.
  EXPECT_TRUE(audio->LastPlay("button_click")->muted);

  // A source of the caller's own starts only while sound is on.
  auto& own = scene.CreateObject("Own").AddComponent<engine::AudioSource>();
  own.SetClip(sound->otherClips[0]);
  sound->Play(own);
  EXPECT_FALSE(own.isPlaying());
  sound->SetEnabled(true);
  EXPECT_FALSE(sound->audioSource->mute());
  EXPECT_FALSE(sound->loopAudioSource->mute());
  sound->Play(own);
  EXPECT_TRUE(own.isPlaying());
}

TEST_F(SoundTest, AStoredOffSettingMutesTheSourcesWhenTheSoundObjectStarts) {
  prefs->SetInt("sound_enabled", 0);
  Sound& second = AddSound();  // a fresh object reads the setting at its start
  Frame();
  EXPECT_TRUE(second.audioSource->mute());
  EXPECT_TRUE(second.loopAudioSource->mute());
}

TEST_F(SoundTest, TheLoopingEffectRepeatsUntilStopped) {
  sound->PlayLooping(Sound::Others::Win, 0.7f);
  const engine::AudioPlay* play = audio->LastPlay("win");
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(play->loop);
  EXPECT_FLOAT_EQ(play->volume, 0.7f);
  const double length = sound->otherClips[0]->length();
  // Half a second past the clip's length, a single play would have ended, so a source still
  // playing must have repeated.
  Wait(length + 0.5);
  EXPECT_TRUE(sound->loopAudioSource->isPlaying());
  sound->StopLooping();
  EXPECT_FALSE(sound->loopAudioSource->isPlaying());
}

TEST_F(SoundTest, AClipMissingFromTheListsIsSkipped) {
  sound->buttonClips.clear();
  sound->PlayButton(Sound::Button::Default);
  sound->Play(nullptr);
  EXPECT_TRUE(audio->playLog().empty());
}

TEST_F(SoundTest, AGameButtonPlaysTheClickOnEachClick) {
  engine::GameObject& o = scene.CreateObject("PlayButton");
  o.AddComponent<engine::RectTransform>();
  auto& button = o.AddComponent<engine::Button>();
  auto& mine = o.AddComponent<MyButton>();
  Frame();
  EXPECT_EQ(mine.button.get(), &button);
  button.onClick.Invoke();
  button.onClick.Invoke();
  EXPECT_EQ(Plays("button_click"), 2);
}

}  // namespace game::audio_test
