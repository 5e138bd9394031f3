/*
 * Plays the tutorial through scripts run against the app: they open a picture, wait, tap or drag,
 * and the tests then check the page, the texts, the stored end and the analytics events. Tests
 * about when the window opens build their own AdsApp, so that they control the waits and whether
 * the tutorial is already done; the others start from OpenTutorial, where the window is already
 * showing. Page and Pixels read the live TutorialController, so they can be used only while a
 * scene that has one is running.
 */
#include "game/tutorial/tutorial_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "e2e/ads/ads_app.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/board/board.h"
#include "game/tutorial/tutorial_controller.h"
#include "support/scene_lookup.h"

namespace game {
namespace {

using ads_e2e::AdsApp;

// Counts from zero: the fourth page reads 3.
int Page() {
  return test_support::InstanceOf<TutorialController>().tutorWindow->counterTutor;
}

// World units of the board camera, which swipes are measured in, as screen pixels.
int Pixels(float worldUnits) {
  const engine::Camera* camera = test_support::InstanceOf<TutorialController>().tutorWindow->mainCamera.get();
  // Without a camera it assumes 100 pixels to the unit, so 0.18 units become 18 pixels.
  return static_cast<int>(std::lround(worldUnits * (camera ? camera->PixelsPerUnit() : 100.0f)));
}

struct OpenTutorial : ::testing::Test {
  // A constructor cannot use the ASSERT macros, so a failed opening is reported and the test body
  // still runs. The wait of 1.4 leaves a margin past the one second after which the window opens.
  OpenTutorial() { EXPECT_TRUE(a.Run("open-picture JapanHome 4\nwait 1.4\nexpect TutorialWindow active")); }
  AdsApp a{/*tutorialDone=*/false};
};

TEST(TutorialTest, OnAFreshInstallItOpensOneSecondAfterThePictureShowsAndOnlyOnce) {
  AdsApp a(false);
  // The two waits bracket the one-second delay: still closed at 0.95, open at 0.95 + 0.1 = 1.05.
  ASSERT_TRUE(
      a.Run("open-picture JapanHome 4\nwait 0.95\nexpect TutorialWindow inactive\nwait 0.1\nexpect "
            "TutorialWindow active\n"
            "expect TutorialWindow/NextButton text \"Next\"\n"
            "expect TutorialWindow/Text text \"Pick a number in the bar under the picture.\"\n"
            "wait 0.3\ntap TutorialWindow/CloseButton\nwait 0.4\nexpect TutorialWindow inactive"));
  // The next picture of the same run.
  ASSERT_TRUE(a.Run("key back\nopen-picture JapanHome 5\nwait 1.5\nexpect TutorialWindow inactive"));
  // Counted after the second picture, so a repeated start would show up as 2.
  EXPECT_EQ(a.Count("revenue tutorial_start"), 1);
  EXPECT_EQ(a.Count("main tutorial_start"), 1);
}

// The first page shows the palette as the player finds it: the picture's own first colours, and
// the bar under the picture on a tall screen or beside it on a wide one.
TEST(TutorialTest, TheFirstPageShowsThePicturesColoursAndWhereItsBarStands) {
  struct Case {
    const char* screen;
    const char* text;
  };
  for (Case c : {Case{"360x640", "Pick a number in the bar under the picture."},
                 Case{"640x360", "Pick a number in the bar beside the picture."}}) {
    SCOPED_TRACE(c.screen);
    AdsApp a(false);
    ASSERT_TRUE(a.Run(std::string("resize ") + c.screen +
                      "\nframes 2\nopen-picture JapanHome 4\nwait 1.4\nexpect TutorialWindow/Text text \"" +
                      c.text + "\""));
    const std::vector<engine::Color>& colours = test_support::InstanceOf<Board>().tiles().colors();
    // Stops here if the picture has fewer than four colours, since the loop below indexes 0 to 3.
    ASSERT_GE(colours.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      // Cells are numbered from 1 and colours from 0, so Cell_1 must show colours[0] and Cell_4
      // colours[3].
      const std::string cell =
          "/Tutorial/Background/TutorialWindow/Image/Page_1/Cell_" + std::to_string(i + 1);
      ASSERT_TRUE(test_support::ObjectAt(a.scene(), cell).activeInHierarchy());
      EXPECT_EQ(test_support::ComponentAt<engine::Image>(a.scene(), cell).color,
                colours[static_cast<std::size_t>(i)])
          << i;
    }
  }
}

TEST(TutorialTest, LeavingTheBoardWithinTheSecondKeepsItForTheNextPicture) {
  AdsApp a(false);
  // Back is pressed at 0.5 and the script waits another 1, well past the moment the window would
  // have opened, so leaving must cancel the pending opening. The second picture then gets its own
  // full second.
  ASSERT_TRUE(
      a.Run("open-picture JapanHome 4\nwait 0.5\nkey back\nwait 1\nexpect TutorialWindow inactive\n"
            "open-picture JapanHome 5\nwait 1.1\nexpect TutorialWindow active"));
  // The abandoned first attempt must not report a start; the one event belongs to the second
  // picture.
  EXPECT_EQ(a.Count("main tutorial_start"), 1);
}

TEST(TutorialTest, WhenTheTutorialIsDoneItNeverOpens) {
  AdsApp a(true);
  ASSERT_TRUE(a.Run("open-picture JapanHome 4\nwait 1.5\nexpect TutorialWindow inactive"));
  EXPECT_EQ(a.Count("main tutorial_start"), 0);
}

TEST_F(OpenTutorial, TheFourthPagesButtonSaysCloseAndFinishesTheTutorial) {
  // Three taps lead from page 0 to page 3, where the same button changes its text and its next tap
  // ends the tutorial.
  ASSERT_TRUE(
      a.Run("tap TutorialWindow/NextButton\ntap TutorialWindow/NextButton\ntap TutorialWindow/NextButton\n"
            "expect TutorialWindow/NextButton text \"Close\""));
  EXPECT_EQ(Page(), 3);
  // The current page's marker is enlarged to 1.2, and the first page's marker must be back at 1.
  EXPECT_FLOAT_EQ(a.scene().FindByPath("Marker_4")->transform().localScale().x, 1.2f);
  EXPECT_FLOAT_EQ(a.scene().FindByPath("Marker_1")->transform().localScale().x, 1.0f);
  // The stored end is checked straight after the tap, before the wait that lets the window close,
  // so saving must not depend on the window having gone.
  ASSERT_TRUE(a.Run(
      "tap TutorialWindow/NextButton\nexpect-pref TutorialEnd 1\nwait 0.4\nexpect TutorialWindow inactive"));
  auto sent = a.Sent();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "revenue tutorial_finished"), 1);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "main tutorial_close_before_finished"), 0);
  EXPECT_LT(std::find(sent.begin(), sent.end(), "revenue tutorial_finished"),
            std::find(sent.begin(), sent.end(), "main tutorial_finished"));
}

TEST_F(OpenTutorial, ClosingOnTheSecondPageReportsAnEarlyCloseAndStoresTheEnd) {
  // Closing early also stores the end, so leaving on page two counts as done for later starts;
  // only the event differs from a full run.
  ASSERT_TRUE(
      a.Run("tap TutorialWindow/NextButton\ntap TutorialWindow/CloseButton\nexpect-pref TutorialEnd 1"));
  EXPECT_EQ(a.Count("main tutorial_close_before_finished"), 1);
  EXPECT_EQ(a.Count("main tutorial_finished"), 0);
}

TEST_F(OpenTutorial, SwipesLeafThroughThePagesWithinTheirEnds) {
  struct Case {
    const char* what;
    int dx, dy;
    int pageAfter;
  };
  // The cap of 200 keeps drags that start at 270, 480 between 70 and 470 across and 280 and 680
  // down. The other two lengths lie on either side of the swipe threshold.
  const int far = std::min(Pixels(0.8f), 200), under = Pixels(0.18f), over = Pixels(0.23f);
  // Rounding could merge the two lengths: at 10 pixels to the unit, 1.8 and 2.3 both give 2, and
  // the threshold cases would prove nothing.
  ASSERT_LT(under, over);
  // One continuous sequence, not independent cases: each drag starts on the page the row before
  // left. Reordering, adding or removing a row changes the expected pages after it.
  const Case cases[] = {
      {"right on the first page stays", far, 0, 0},
      {"left goes on", -far, 0, 1},
      {"right goes back", far, 0, 0},
      {"straight up goes on", 0, -far, 1},
      {"straight down goes on", 0, far, 2},
      {"0.18 world units is no swipe", -under, 0, 2},
      {"0.23 is one", -over, 0, 3},
      {"left on the last page stays", -far, 0, 3},
  };
  for (const Case& c : cases) {
    std::string drag =
        "drag 270 480 " + std::to_string(270 + c.dx) + " " + std::to_string(480 + c.dy) + " 0.2";
    ASSERT_TRUE(a.Run(drag)) << c.what;
    EXPECT_EQ(Page(), c.pageAfter) << c.what;
  }
  // A further swipe on the last page neither closes the window nor wraps round to the first page.
  ASSERT_TRUE(a.Run("expect TutorialWindow/NextButton text \"Close\""));
}

}  // namespace
}  // namespace game
