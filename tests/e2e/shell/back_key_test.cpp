#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/app_test_support.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"

namespace {

using app::testing::HeadlessApp;
using app::testing::TempDir;

struct BoardApp {
  void Run(const std::string& script) { ASSERT_EQ(headless.Run(script), 0) << headless.lastError(); }
  // Game time on the real scene without drawing each frame.
  void Pass(double seconds) {
    for (long frames = std::lround(seconds * 60); frames > 0; --frames) {
      headless.app().scene().Step(app::App::FRAME_SECONDS);
      headless.app().scene().EndFrame();
    }
  }

  TempDir dir;
  HeadlessApp headless{dir.path(), {}, 360, 640};
};

// The back key closes the window over the board first, as it does a dialog: the board stays, and
// only the next back key leaves it.
TEST(BackKeyTest, ClosesTheTutorialBeforeLeavingTheBoard) {
  BoardApp app;
  app.Run(R"(open-picture JapanHome 4
wait 1.4
expect TutorialWindow active
key back
wait 0.4
expect TutorialWindow inactive
expect BoardScreen active
expect-pref TutorialEnd 1
key back
expect FirstScreen active
expect TutorialWindow inactive
)");
}

TEST(BackKeyTest, ClosesTheBreakTimeNoticeBeforeLeavingTheBoard) {
  BoardApp app;
  app.headless.app().prefs().SetInt("TutorialEnd", 1);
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
expect FirstScreen active
)");
}

}  // namespace
