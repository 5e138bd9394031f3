// The game's sound in the real scene: a stored setting from an earlier session decides whether
// the board's clicks are heard.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app_test_support.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_state.h"
#include "game/shell/button_sound_toggle.h"
#include "game/shell/sound.h"
#include "support/scene_lookup.h"

namespace game::audio_test {
namespace {

using app::testing::HeadlessApp;
using app::testing::TempDir;

struct AudioSceneTest : testing::Test {
  std::unique_ptr<HeadlessApp> Start() {
    auto run = std::make_unique<HeadlessApp>(dir / "data", app::Settings{}, 540, 960);
    EXPECT_TRUE(run->started()) << run->startError();
    return run;
  }
  // The last click the palette made, after opening a picture and tapping its second number.
  static const engine::AudioPlay* PaletteClick(HeadlessApp& run) {
    EXPECT_EQ(run.Run("open-picture JapanHome 1\nwait 0.2\ntap NumberButton_2\n"), 0) << run.lastError();
    return run.app().scene().GetService<engine::Audio>()->LastPlay("button_click");
  }

  TempDir dir;
};

}  // namespace

TEST_F(AudioSceneTest, ANewPlayerHearsTheClicks) {
  auto run = Start();
  const engine::AudioPlay* click = PaletteClick(*run);
  ASSERT_NE(click, nullptr);
  EXPECT_FALSE(click->muted);
}

TEST_F(AudioSceneTest, SoundSwitchedOffInAnEarlierSessionStaysOff) {
  {
    // The settings panel is not built yet: its toggle is added to the scene as the panel will.
    auto first = Start();
    engine::GameObject& o = first->app().scene().CreateObject("SoundToggle");
    o.AddComponent<engine::RectTransform>();
    o.AddComponent<engine::Image>();
    auto& button = o.AddComponent<engine::Button>();
    auto& toggle = o.AddComponent<ButtonSoundToggle>();
    ASSERT_EQ(first->Run("frames 1\n"), 0);
    ASSERT_TRUE(toggle.IsOn());
    button.onClick.Invoke();
    EXPECT_FALSE(toggle.IsOn());
    // Ended without quitting, like a killed app: the toggle must have saved the setting itself.
  }
  auto run = Start();
  EXPECT_FALSE(Sound::IsEnabled());
  const engine::AudioPlay* click = PaletteClick(*run);
  ASSERT_NE(click, nullptr);
  EXPECT_TRUE(click->muted);
  EXPECT_TRUE(test_support::InstanceOf<Sound>().loopAudioSource->mute());
}

}  // namespace game::audio_test
