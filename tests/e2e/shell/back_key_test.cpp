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

}  // namespace
