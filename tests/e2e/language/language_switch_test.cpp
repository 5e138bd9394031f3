// The language a player picks in the settings panel applies at once, is stored, and is the
// language of the next start; --lang starts one run in another without storing it.

#include <gtest/gtest.h>

#include <string>

#include "app/app_test_support.h"
#include "engine/store/prefs.h"

namespace {

using app::testing::HeadlessApp;

void Play(HeadlessApp& app, const std::string& script) {
  ASSERT_TRUE(app.started()) << app.startError();
  ASSERT_EQ(app.Run(script), 0) << app.lastError();
}

TEST(LanguageSwitchTest, TheChosenLanguageAppliesAtOnceIsStoredAndStartsTheNextRun) {
  app::testing::TempDir dir;
  app::testing::ReturningPlayer(dir.path());
  {
    HeadlessApp first(dir.path(), {}, 360, 640);
    Play(first, R"(expect StartGameButton text "Play"
tap SettingsButton
wait 0.4
expect LanguageButton text "English"
tap LanguageButton
wait 0.4
expect LanguageWindow active
expect Language_de text "Deutsch"
tap Language_ja
wait 0.4
expect LanguageWindow inactive
expect LanguageButton text "日本語"
expect SettingsPanel/Title text "設定"
expect-pref language ja
tap SettingsPanel/CloseButton
wait 0.4
expect StartGameButton text "プレイ"
expect FooterButton_0/Label text "ライブラリ"
quit)");
  }
  {
    HeadlessApp again(dir.path(), {}, 360, 640);
    Play(again, R"(expect StartGameButton text "プレイ"
tap StartGameButton
expect LevelBar/LevelProgress/ProgressSlider/Text text "完成 0 / 残り 53")");
  }
  {
    // One run in Russian; the stored choice stays.
    HeadlessApp russian(dir.path(), {}, 360, 640, "ru");
    Play(russian, R"(expect StartGameButton text "Играть"
expect-pref language ja
tap SettingsButton
wait 0.4
tap LanguageButton
wait 0.4
tap Language_system
wait 0.4
expect StartGameButton text "Play"
quit)");
    EXPECT_FALSE(russian.app().prefs().HasKey("language"));
  }
}

TEST(LanguageSwitchTest, AnUnknownLanguageStartsInTheSystemsOne) {
  app::testing::TempDir dir;
  app::testing::ReturningPlayer(dir.path());
  HeadlessApp app(dir.path(), {}, 360, 640, "xx");
  Play(app, "expect StartGameButton text \"Play\"");
}

}  // namespace
