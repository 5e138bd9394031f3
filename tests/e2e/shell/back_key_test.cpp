#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/app_test_support.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"

namespace {

using app::testing::HeadlessApp;
using app::testing::TempDir;

// A returning player's store, with the tutorial done or still pending.
std::string Returning(const std::string& dataDir, bool tutorialDone) {
  app::testing::ReturningPlayer(dataDir);
  if (!tutorialDone) {
    auto prefs = engine::Prefs::Open(dataDir + "/prefs.db");
    prefs->DeleteKey("TutorialEnd");
    prefs->Save();
  }
  return dataDir;
}

struct BoardApp {
  explicit BoardApp(bool tutorialDone) : headless(Returning(dir.path(), tutorialDone), {}, 360, 640) {}
  void Run(const std::string& script) { ASSERT_EQ(headless.Run(script), 0) << headless.lastError(); }
  // Game time on the real scene without drawing each frame.
  void Pass(double seconds) {
    for (long frames = std::lround(seconds * 60); frames > 0; --frames) {
      headless.app().scene().Step(app::App::FRAME_SECONDS);
      headless.app().scene().EndFrame();
    }
  }

  TempDir dir;
  HeadlessApp headless;
};

// The back key closes the window over the board first, as it does a dialog: the board stays, and
// only the next back key leaves it.
TEST(BackKeyTest, ClosesTheTutorialBeforeLeavingTheBoard) {
  BoardApp app(false);
  app.Run(R"(open-picture JapanHome 4
wait 1.4
expect TutorialWindow active
key back
wait 0.4
expect TutorialWindow inactive
expect BoardScreen active
expect-pref TutorialEnd 1
key back
expect HomeScreen active
expect TutorialWindow inactive
)");
}

TEST(BackKeyTest, ClosesTheBreakTimeNoticeBeforeLeavingTheBoard) {
  BoardApp app(true);
  app.Run("set-pref Gold int 40\nopen-picture JapanHome 4\n");
  app.Pass(180.5);
  app.Run(R"(expect BreakTimeWindow active
key back
wait 0.4
expect BreakTimeWindow inactive
expect BoardScreen active
wait 6
expect Interstitial inactive
expect-pref Gold 40
key back
expect HomeScreen active
)");
}

// One rule for every window and advert over the board: the back key acts on the topmost one as its
// close control would, the board stays, and only the next back key leaves it, with nothing carried
// over to the home screen. A rewarded video cannot be skipped: the key does nothing while it plays.
TEST(BackKeyTest, EveryWindowOverTheBoardClosesBeforeTheBoardIsLeft) {
  struct Case {
    const char* what;
    std::string open;    // opens the window over the board
    const char* window;  // its object
    std::string after;   // checks once it closed
  };
  const std::string allPainted(271, '1');
  const Case cases[] = {
      {"booster offers", "open-window reward bucket\nwait 0.4\n", "RewardWindow", "expect-pref Buckets 5\n"},
      {"present", "open-window present\nwait 0.4\n", "RandomPresentWindow", "expect-pref Gold 40\n"},
      {"unlock window", "open-window unlock JapanHome 7\nwait 0.4\n", "UnlockGoldLeveWindow", ""},
      {"interstitial", "key back\nwait 1\nopen-picture JapanHome 4\nframes 3\n", "Interstitial", ""},
      // No adverts: the interstitial after a finish would lie on top and take the key first.
      {"completion window",
       "key back\nads nofill\nset-pref game_progress_JapanHome_4 string " + allPainted +
           "\nopen-picture JapanHome 4\nwait 1\n",
       "CompleteDialog", "expect-count painted 271\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoardApp app(true);
    app.Run("set-pref Gold int 40\nopen-picture JapanHome 4\nwait 0.5\n" + c.open);
    app.Run(std::string("expect ") + c.window + " active\nkey back\nwait 0.4\nexpect " + c.window +
            " inactive\nexpect BoardScreen active\n" + c.after +
            "key back\nexpect HomeScreen active\nexpect " + c.window + " inactive\n");
  }

  BoardApp app(true);
  // Adverts loaded first: the board opens under an interstitial, which the key closes first.
  app.Run(R"(wait 1
open-picture JapanHome 4
frames 3
expect Interstitial active
key back
frames 1
expect Interstitial inactive
open-window present
wait 0.4
tap GetPresentButton
frames 2
expect RewardedVideo active
key back
frames 2
expect RewardedVideo active
expect BoardScreen active
wait 6
expect RewardedVideo inactive
key back
expect HomeScreen active
)");
}

}  // namespace
