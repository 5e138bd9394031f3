/*
 * Starts the real headless app with the debug console and the cheat panel switched on or off
 * through parsed settings, and checks what each then shows, hides or changes. Every test builds
 * its own DebugApp over its own temporary folder, so preferences written by one test don't reach
 * the next. Scripts do the taps and check object states and preferences, while console lines go in
 * through static calls and are read back from the instance in the scene, which is why the app is
 * built before anything is logged.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/app_test_support.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"
#include "game/board/board.h"
#include "game/core/pref_keys.h"
#include "game/shell/cheat.h"
#include "game/shell/debug_controller.h"
#include "support/scene_lookup.h"

namespace {

using app::testing::HeadlessApp;
using app::testing::TempDir;

app::Settings DebugSettings(bool console, bool cheats) {
  std::string error;
  auto settings =
      app::Settings::Parse(std::string(R"({"debug": {"console": )") + (console ? "true" : "false") +
                               R"(, "cheats": )" + (cheats ? "true" : "false") + "}}",
                           error);
  // Not an ASSERT: that returns without a value, which a function returning settings can't do. A
  // parse failure marks the test failed and it goes on with default settings.
  EXPECT_TRUE(settings) << error;
  return settings ? *settings : app::Settings{};
}

// The folder is declared before the app because members are built in that order and the app's
// constructor needs the folder's path; in reverse, the app is gone before the folder.
struct DebugApp {
  DebugApp(bool console, bool cheats)
      : headless(app::testing::ReturningPlayer(dir.path()), DebugSettings(console, cheats), 360, 640) {
    EXPECT_TRUE(headless.started()) << headless.startError();
  }
  // The ASSERT leaves only this method, so a test carries on after a failed script.
  void Run(const std::string& script) { ASSERT_EQ(headless.Run(script), 0) << headless.lastError(); }
  engine::Scene& scene() { return headless.app().scene(); }

  TempDir dir;
  HeadlessApp headless;
};

// Each command ends with its own newline, so the result can be joined directly to further script
// lines.
std::string Taps(int n) {
  std::string script;
  for (int i = 0; i < n; ++i) script += "tap OpenCheatButton\n";
  return script;
}

// Four taps leave the panel hidden, the fifth shows it, and after closing it five are needed again.
TEST(CheatPanelTest, FiveTapsOpenItAndTheCountStartsAgainAfterEachOpening) {
  DebugApp app(false, true);
  app.Run(Taps(4) + "expect CheatPanel inactive\n" + Taps(1) + "expect CheatPanel active\n" +
          "tap CloseCheatPanelButton\nexpect CheatPanel inactive\n" + Taps(4) +
          "expect CheatPanel inactive\n" + Taps(1) + "expect CheatPanel active\n");
}

TEST(CheatPanelTest, ButtonsHandOutGoldAndBoostersAndArmTheBigBomb) {
  DebugApp app(false, true);
  // The booster stocks were read at start: a new player's.
  const std::string buckets = std::to_string(game::keys::BUCKETS_DEFAULT + 1000);
  const std::string bombs = std::to_string(game::keys::BOMB_DEFAULT + 1000);
  // Gold is set to 5 after the start and must read 10005, so the button adds 10000 to the current
  // amount. The bomb button must show the same number as the stored preference.
  app.Run("set-pref Gold int 5\nopen-picture JapanHome 4\n" + Taps(5) +
          "tap GetBoostersButton\nexpect-pref Gold 10005\nexpect-pref Buckets " + buckets +
          "\nexpect-pref Bomb " + bombs +
          "\ntap BigBucketButton\ntap PaintedMapButton\ntap OpenAllLevelsButton\ntap CloseCheatPanelButton\n"
          "expect CheatPanel inactive\nexpect BombButton/Count text \"" +
          bombs + "\"\n");
  ASSERT_NE(game::Board::TryInstance(), nullptr);
  EXPECT_TRUE(test_support::InstanceOf<game::Board>().fills().isTestBomb());
}

TEST(CheatPanelTest, AbsentWhenTheSettingIsOff) {
  DebugApp app(false, false);
  // With cheats off the panel's root object is missing altogether, whereas the console's root is
  // there even when the console is off.
  EXPECT_EQ(app.scene().FindByPath("/Cheat"), nullptr);
  EXPECT_NE(app.scene().FindByPath("/DebugConsole"), nullptr);
}

TEST(DebugConsoleTest, OffItChangesNothingAndStaysHidden) {
  DebugApp app(false, false);
  game::DebugController::LogText("a");
  game::DebugController::LogErrorText("x");
  ASSERT_NE(game::DebugController::TryInstance(), nullptr);
  EXPECT_EQ(test_support::InstanceOf<game::DebugController>().message, "");
  EXPECT_EQ(test_support::InstanceOf<game::DebugController>().debugText->text, "");
  // A frame runs first, so a console that wrongly reacted to the two calls would have had the
  // chance to show.
  app.Run("frames 1\nexpect ViewDebug inactive\n");
}

// A line, then an error: an empty first line, then "a", then "x" in red; a tap hides the console.
TEST(DebugConsoleTest, LinesAndErrorsShowUntilTapped) {
  DebugApp app(true, false);
  app.Run("frames 1\nexpect ViewDebug inactive\n");
  game::DebugController::LogText("a");
  game::DebugController::LogErrorText("x");
  game::DebugController& console = test_support::InstanceOf<game::DebugController>();
  // A newline goes before each entry, not after it, hence the empty first line; an error is
  // wrapped in a colour tag.
  EXPECT_EQ(console.message, "\na\n<color=red>x</color>");
  engine::Text& text = *console.debugText;
  std::vector<std::string> lines;
  for (const engine::FittedLine& line : text.lines()) lines.push_back(line.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"", "a", "x"}));
  // The first index is the line: 2 is the error "x", 1 the plain "a", which keeps the text's own
  // colour. The tags colour the line but are not part of its text.
  EXPECT_EQ(text.ColorAt(2, 0), engine::Color::FromBytes(255, 0, 0));
  EXPECT_EQ(text.ColorAt(1, 0), text.color);
  app.Run("frames 1\nexpect ViewDebug active\nscreenshot " + app.dir / "console.png" +
          "\ntap ViewDebug\nexpect ViewDebug inactive\n");
  // Hiding the console by a tap doesn't silence it: the next logged line brings it back.
  game::DebugController::LogText("b");
  app.Run("frames 1\nexpect ViewDebug active\n");
}

TEST(DebugConsoleTest, KeepsTheLast500Lines) {
  DebugApp app(true, false);
  // Odd numbers are plain lines and even ones errors. Of 620 entries the first 120 go, so 121
  // (plain) is the oldest left and 122 (error) follows with its tags whole: entries are dropped
  // entire, never cut in the middle.
  for (int i = 1; i <= 620; ++i) {
    if (i % 2 == 0)
      game::DebugController::LogErrorText("line " + std::to_string(i));
    else
      game::DebugController::LogText("line " + std::to_string(i));
  }
  const std::string& message = test_support::InstanceOf<game::DebugController>().message;
  int lines = 0;
  // Each entry brings exactly one newline, so counting newlines counts entries.
  for (char c : message) lines += c == '\n';
  EXPECT_EQ(lines, 500);
  EXPECT_TRUE(message.starts_with("\nline 121\n<color=red>line 122</color>\n")) << message.substr(0, 60);
  EXPECT_TRUE(message.ends_with("\nline 619\n<color=red>line 620</color>"));
  EXPECT_EQ(test_support::InstanceOf<game::DebugController>().debugText->text, message);
}

}  // namespace
