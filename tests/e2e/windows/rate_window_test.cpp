/*
 * Plays the rate prompt through the headless app: scripts open the window, tap its buttons and
 * check what shows, and the tests then read stored prefs, event counts and log lines. The fixture
 * gives each test a new app on its own folder, so showings are counted from zero. Within a test
 * the state carries over from one showing to the next, so the order of the script lines matters.
 */
#include <gtest/gtest.h>

#include "e2e/windows/windows_app.h"
#include "game/library/game_rate_window.h"
#include "services/review/review_prompt.h"
#include "support/scene_lookup.h"

namespace windows_test {
namespace {

struct RateWindowTest : testing::Test {
  game::GameRateWindow& window() { return test_support::InstanceOf<game::GameRateWindow>(); }
  services::ReviewPrompt& prompt() { return test_support::ServiceOf<services::ReviewPrompt>(app.scene()); }

  // Declared before app, which takes its path on construction; members are destroyed in reverse,
  // so the app is gone before the folder object.
  app::testing::TempDir dir;
  WindowsApp app{dir.path()};
};

TEST_F(RateWindowTest, OpensOnlyAtTheThirdAndTwentiethFinishedPicture) {
  for (int count = 0; count <= 25; ++count)
    EXPECT_EQ(window().CanOpen(count), count == 3 || count == 20) << count;
}

// Later and close leave it free to open again; "do not show again" is offered at the second
// showing only, and every showing is counted and reported.
TEST_F(RateWindowTest, TheDoNotShowAgainButtonComesAtTheSecondShowingOnly) {
  // Three showings in a row: the button is hidden at the first, offered at the second and hidden
  // again at the third, so it depends on the count being exactly two.
  app.Run(R"(open-window rate
wait 0.4
expect GameRateWindow active
expect GameRateWindow/DontShowAgainButton inactive
tap LaterButton
wait 0.4
expect GameRateWindow inactive
open-window rate
wait 0.4
expect DontShowAgainButton active
tap GameRateWindow/CloseButton
wait 0.4
open-window rate
wait 0.4
expect GameRateWindow/DontShowAgainButton inactive
expect-pref CountRateShow 3)");
  EXPECT_EQ(app.Count("revenue", "rate_window_shown"), 3);
  EXPECT_EQ(app.Count("main", "rate_window_shown"), 3);
  // Neither Later nor Close may write this key, or the window would count as rated.
  EXPECT_FALSE(app.prefs().HasKey("IsRate"));
}

TEST_F(RateWindowTest, AfterDoNotShowAgainNothingOpensAndNothingIsCounted) {
  // The first showing is spent on Later because the button needed here appears only at the second.
  // The third open-window is refused, so the count stays at 2.
  app.Run(R"(open-window rate
wait 0.4
tap LaterButton
wait 0.4
open-window rate
wait 0.4
tap DontShowAgainButton
wait 0.4
expect-pref DontShowAgain 1
open-window rate
wait 0.4
expect GameRateWindow inactive
expect-pref CountRateShow 2)");
  EXPECT_EQ(app.Count("main", "rate_window_shown"), 2);
}

// Rating asks the store's prompt at once, whatever the prompt answers; the answer is only logged.
TEST_F(RateWindowTest, RateOpensTheReviewPromptStoresTheRatingAndLogsTheAnswer) {
  // Even NotNow stores IsRate, and that is enough to refuse the second open-window, which leaves
  // the count at 1.
  app.Run(R"(review-result NotNow
open-window rate
wait 0.4
tap RateButton
wait 0.4
expect GameRateWindow inactive
expect-pref IsRate 1
open-window rate
wait 0.4
expect GameRateWindow inactive
expect-pref CountRateShow 1)");
  EXPECT_EQ(prompt().requestCount(), 1);
  EXPECT_EQ(app.Count("revenue", "rate_button_pressed"), 1);
  EXPECT_EQ(app.Count("main", "rate_button_pressed"), 1);
  EXPECT_EQ(app.LogLines("DEBUG - Popup Closed-> Result: NotNow, Message: "), 1);
  EXPECT_EQ(app.LogLines("DEBUG - Game rate finish"), 1);
}

TEST_F(RateWindowTest, WithoutAReviewPromptNothingIsStoredAndTheWindowStaysOpen) {
  // With no prompt the window stays up, so the later tap on RateButton needs no new open-window.
  // The finish line is logged on this path too.
  app.Run(R"(review-result Unavailable
open-window rate
wait 0.4
tap RateButton
wait 0.4
expect GameRateWindow active)");
  EXPECT_FALSE(app.prefs().HasKey("IsRate"));
  EXPECT_EQ(app.Count("main", "rate_button_pressed"), 0);
  EXPECT_EQ(app.LogLines("DEBUG - ERROR game rate "), 1);
  EXPECT_EQ(app.LogLines("DEBUG - Game rate finish"), 1);
  // Back to a working prompt, the default answer comes through.
  app.Run("review-result NativeSuccess\ntap RateButton\nwait 0.4\nexpect-pref IsRate 1");
  EXPECT_EQ(app.LogLines("Result: NativeSuccess"), 1);
}

TEST_F(RateWindowTest, AnUnknownAnswerIsAScriptError) {
  EXPECT_NE(app.headless().Run("review-result Maybe"), 0);
  // The script never mentions NativeFailed, so finding it shows that the message names an answer
  // other than the rejected one.
  EXPECT_NE(app.headless().lastError().find("NativeFailed"), std::string::npos);
}

}  // namespace
}  // namespace windows_test
