#include "game/tutorial/tutorial_window.h"

#include <gtest/gtest.h>

#include "e2e/ads/ads_app.h"
#include "game/ads/board_visit.h"
#include "game/tutorial/tutorial_controller.h"

namespace game {
namespace {

using ads_e2e::AdsApp;

int Page() { return TutorialController::instance->tutorWindow->counterTutor; }

struct OpenTutorial : ::testing::Test {
  OpenTutorial() {
    EXPECT_TRUE(a.Run("frames 1"));
    OnLibraryPictureShown();
    EXPECT_TRUE(a.Run("wait 1.4\nexpect TutorialWindow active"));
  }
  AdsApp a{/*tutorialDone=*/false};
};

TEST(TutorialTest, OnAFreshInstallItOpensOneSecondAfterThePictureShowsAndOnlyOnce) {
  AdsApp a(false);
  ASSERT_TRUE(a.Run("frames 1"));
  OnLibraryPictureShown();
  ASSERT_TRUE(a.Run("wait 0.95\nexpect TutorialWindow inactive\nwait 0.1\nexpect TutorialWindow active\n"
                    "expect TutorialWindow/NextButton text \"Next\"\n"
                    "expect TutorialWindow/Text text \"Pick a number in the bar under the picture.\"\n"
                    "wait 0.3\ntap TutorialWindow/CloseButton\nwait 0.4\nexpect TutorialWindow inactive"));
  OnLibraryPictureShown();  // the next picture of the same run
  ASSERT_TRUE(a.Run("wait 1.5\nexpect TutorialWindow inactive"));
  EXPECT_EQ(a.Count("revenue tutorial_start"), 1);
  EXPECT_EQ(a.Count("main tutorial_start"), 1);
}

TEST(TutorialTest, WhenTheTutorialIsDoneItNeverOpens) {
  AdsApp a(true);
  ASSERT_TRUE(a.Run("frames 1"));
  OnLibraryPictureShown();
  ASSERT_TRUE(a.Run("wait 1.5\nexpect TutorialWindow inactive"));
  EXPECT_EQ(a.Count("main tutorial_start"), 0);
}

TEST_F(OpenTutorial, TheFourthPagesButtonSaysCloseAndFinishesTheTutorial) {
  ASSERT_TRUE(a.Run("tap TutorialWindow/NextButton\ntap TutorialWindow/NextButton\ntap TutorialWindow/NextButton\n"
                    "expect TutorialWindow/NextButton text \"Close\""));
  EXPECT_EQ(Page(), 3);
  EXPECT_FLOAT_EQ(a.scene().FindByPath("Marker_4")->transform().localScale().x, 1.2f);
  EXPECT_FLOAT_EQ(a.scene().FindByPath("Marker_1")->transform().localScale().x, 1.0f);
  ASSERT_TRUE(a.Run("tap TutorialWindow/NextButton\nexpect-pref TutorialEnd 1\nwait 0.4\nexpect TutorialWindow inactive"));
  auto sent = a.Sent();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "revenue tutorial_finished"), 1);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "main tutorial_close_before_finished"), 0);
  EXPECT_LT(std::find(sent.begin(), sent.end(), "revenue tutorial_finished"),
            std::find(sent.begin(), sent.end(), "main tutorial_finished"));
}

TEST_F(OpenTutorial, ClosingOnTheSecondPageReportsAnEarlyCloseAndStoresTheEnd) {
  ASSERT_TRUE(a.Run("tap TutorialWindow/NextButton\ntap TutorialWindow/CloseButton\nexpect-pref TutorialEnd 1"));
  EXPECT_EQ(a.Count("main tutorial_close_before_finished"), 1);
  EXPECT_EQ(a.Count("main tutorial_finished"), 0);
}

TEST_F(OpenTutorial, SwipesLeafThroughThePagesWithinTheirEnds) {
  // Without a board camera a world unit is 100 screen pixels, so a swipe needs more than 20.
  struct Case {
    const char* what;
    int dx, dy;
    int pageAfter;
  };
  const Case cases[] = {
      {"right on the first page stays", 200, 0, 0},
      {"left goes on", -200, 0, 1},
      {"right goes back", 200, 0, 0},
      {"straight up goes on", 0, -200, 1},
      {"straight down goes on", 0, 200, 2},
      {"19 pixels is no swipe", -19, 0, 2},
      {"22 pixels is one", -22, 0, 3},
      {"left on the last page stays", -200, 0, 3},
  };
  for (const Case& c : cases) {
    std::string drag = "drag 270 480 " + std::to_string(270 + c.dx) + " " + std::to_string(480 + c.dy) + " 0.2";
    ASSERT_TRUE(a.Run(drag)) << c.what;
    EXPECT_EQ(Page(), c.pageAfter) << c.what;
  }
  ASSERT_TRUE(a.Run("expect TutorialWindow/NextButton text \"Close\""));
}

}  // namespace
}  // namespace game
