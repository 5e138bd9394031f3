#include <gtest/gtest.h>

#include <string>

#include "e2e/windows/windows_app.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/daily_controller.h"
#include "game/shell/effects_controller.h"
#include "game/shell/music.h"
#include "game/shell/t_button.h"
#include "support/scene_lookup.h"

namespace windows_test {
namespace {

engine::AudioSource& Source(WindowsApp& app, const char* path) {
  return test_support::ComponentAt<engine::AudioSource>(app.scene(), path);
}

// Whether the toggle's switch shows its "on" art.
bool ShowsOn(WindowsApp& app, const char* name) {
  const engine::GameObject& o = test_support::ObjectAt(app.scene(), name);
  return test_support::ComponentOf<engine::Image>(o).sprite.texture ==
         test_support::ComponentOf<game::TButton>(o).on.texture;
}

// The gear opens the panel; each toggle switches its setting at once and stores it, so a later
// start shows and applies what the player chose.
TEST(SettingsPanelTest, TheFourTogglesSwitchTheirSettingsAndKeepThemAfterARestart) {
  app::testing::TempDir dir;
  {
    WindowsApp app(dir.path());
    app.Run("frames 1");
    // A track is chosen while music is off: set, not started.
    test_support::InstanceOf<game::Music>().Play(game::Music::Type::MainMusic1);
    app.Run("wait 0.6\ntap SettingsButton\nwait 0.4\nexpect SettingsPanel active");
    EXPECT_FALSE(ShowsOn(app, "ButtonMusicToggle"));
    EXPECT_TRUE(ShowsOn(app, "ButtonSoundToggle"));
    EXPECT_FALSE(ShowsOn(app, "ButtonVibrationToggle"));
    EXPECT_TRUE(ShowsOn(app, "ButtonEffectsToggle"));
    EXPECT_FALSE(Source(app, "/Audio/MusicSource").isPlaying());

    app.Run(R"(tap ButtonMusicToggle
wait 0.6
tap ButtonSoundToggle
tap ButtonVibrationToggle
tap ButtonEffectsToggle
expect-pref music_enabled 1
expect-pref sound_enabled 0
expect-pref vibration_enabled 1
expect-pref EffectsKey 0)");
    EXPECT_TRUE(Source(app, "/Audio/MusicSource").isPlaying());
    EXPECT_TRUE(Source(app, "/Audio/SoundSource").mute());
    EXPECT_TRUE(ShowsOn(app, "ButtonMusicToggle"));
    EXPECT_FALSE(ShowsOn(app, "ButtonSoundToggle"));

    app.Run("tap SettingsPanel/CloseButton\nwait 0.4\nexpect SettingsPanel inactive");
    // Ended without quit, as a killed app: the toggles saved as they switched.
  }
  WindowsApp again(dir.path());
  again.Run("tap SettingsButton\nwait 0.4");
  EXPECT_TRUE(ShowsOn(again, "ButtonMusicToggle"));
  EXPECT_FALSE(ShowsOn(again, "ButtonSoundToggle"));
  EXPECT_TRUE(ShowsOn(again, "ButtonVibrationToggle"));
  EXPECT_FALSE(ShowsOn(again, "ButtonEffectsToggle"));
  EXPECT_TRUE(Source(again, "/Audio/SoundSource").mute());
  // Music back off stops the track at once.
  test_support::InstanceOf<game::Music>().Play(game::Music::Type::MainMusic2);
  again.Run("wait 0.6\ntap ButtonMusicToggle\nexpect-pref music_enabled 0");
  EXPECT_FALSE(Source(again, "/Audio/MusicSource").isPlaying());
  // The paint effects wake with the board, off as stored.
  again.Run("tap SettingsPanel/CloseButton\nwait 0.4\nopen-picture JapanHome 1");
  ASSERT_NE(game::EffectsController::TryInstance(), nullptr);
  EXPECT_FALSE(test_support::InstanceOf<game::EffectsController>().effectsIsOn);
}

// The back key closes the window opened last, one per press, and reaches the home screen only once
// none is left.
// The panel holds its rows without an empty band at the bottom: the margin under the last row is
// about the one above the title.
TEST(SettingsPanelTest, ThePanelFitsItsRows) {
  app::testing::TempDir dir;
  WindowsApp app(dir.path());
  app.Run("tap SettingsButton\nwait 0.4");
  const auto rect = [&](const char* path) {
    return engine::RectTransform::Of(*app.scene().FindByPath(path)).ScreenRect();
  };
  const engine::Rect panel = rect("/HomeWindows/SettingsPanelBackground/SettingsPanel");
  const engine::Rect title = rect("/HomeWindows/SettingsPanelBackground/SettingsPanel/Title");
  const engine::Rect last = rect("/HomeWindows/SettingsPanelBackground/SettingsPanel/TextSizeRow");
  const float unit = 640.0f / 1280;
  EXPECT_NEAR(panel.yMax() - last.yMax(), title.y - panel.y, 15 * unit);
  EXPECT_GT(panel.yMax(), last.yMax());
}

TEST(SettingsPanelTest, TheBackKeyClosesTheTopmostWindowFirst) {
  app::testing::TempDir dir;
  WindowsApp app(dir.path());
  app.Run("tap SettingsButton\nwait 0.4");
  test_support::InstanceOf<game::DailyController>().ShowDaily();
  app.Run(R"(wait 0.4
key back
wait 0.4
expect DailyWindow inactive
expect SettingsPanel active
key back
wait 0.4
expect SettingsPanel inactive
open-window rate
wait 0.4
key back
wait 0.4
expect GameRateWindow inactive
expect HomeScreen active)");
  EXPECT_FALSE(app.prefs().HasKey("NumberDay"));
  EXPECT_FALSE(app.prefs().HasKey("IsRate"));
  // None of those presses reached the home screen; on the bare home screen the back key quits.
  EXPECT_FALSE(app.headless().app().quitting());
  app.Run("key back\nframes 2");
  EXPECT_TRUE(app.headless().app().quitting());
}

}  // namespace
}  // namespace windows_test
