// The settings panel's options for hands and eyes, switched in the panel and seen on the board and
// the home screen: applied at once and stored.

#include <gtest/gtest.h>

#include <string>

#include "app/app_test_support.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/ui/text.h"
#include "game/board/board.h"
#include "game/board/board_labels.h"
#include "game/board/camera_zoom.h"
#include "game/board/tile.h"
#include "game/board/tile_layer.h"
#include "game/core/game_state.h"
#include "support/scene_lookup.h"

namespace {

using app::testing::HeadlessApp;

// Each test runs the headless app at 360 x 640 on a temporary data folder, changes an option
// through the settings panel as a player would, and reads the effect from live board or interface
// objects. Where a change is compared, the designed value is measured first, then the option is
// switched and the same thing measured again. Switch starts from the home screen, so a test with
// an open board must leave it first. It taps a toggle, so a second call would switch the option
// back.
struct OptionsApp {
  explicit OptionsApp(const std::string& dir) : app(app::testing::ReturningPlayer(dir), {}, 360, 640) {
    EXPECT_TRUE(app.started()) << app.startError();
  }
  // A failed assertion here ends just this helper; the calling test carries on with its next line.
  void Run(const std::string& script) { ASSERT_EQ(app.Run(script), 0) << app.lastError(); }
  // Switches an option in the settings panel, then leaves the panel.
  void Switch(const std::string& toggle) {
    Run("tap SettingsButton\nwait 0.4\ntap " + toggle + "\ntap SettingsPanel/CloseButton\nwait 0.4");
  }
  // The tests call this after opening a picture and keep the reference while the board is left and
  // reopened, so they rely on the Board object staying the same.
  game::Board& board() {
    return test_support::ComponentAt<game::Board>(app.app().scene(), "/BoardScreen/BoardWorld/Board");
  }
  HeadlessApp app;
};

TEST(PlayOptionsTest, LargerNumbersShowEarlierAndBigger) {
  // Declared before the app, so it is destroyed after it and the folder outlives its user.
  app::testing::TempDir dir;
  OptionsApp o(dir.path());
  o.Run("open-picture JapanHome 5\nframes 2");
  game::Board& board = o.board();
  // A little zoomed in: too far out for the numbers as designed.
  engine::Camera& cam = *board.links().boardCam;
  // A tenth of the way from the widest view to the closest. With limits of 10 and 2 this gives 10
  // + (2 - 10) * 0.1 = 9.2.
  const float size = board.fit().maxOrthographicSize() +
                     (board.fit().minOrthographicSize() - board.fit().maxOrthographicSize()) * 0.1f;
  auto zoomTo = [&] {
    cam.orthographicSize = size;
    // The zoom component keeps a size of its own, so both are set or they would disagree.
    if (board.links().cameraZoom) board.links().cameraZoom->zoom = size;
    o.Run("frames 2");
  };
  zoomTo();
  EXPECT_FALSE(board.layers().labelsVisible());
  const float designed = board.layers().labels()->LabelHeight(1);
  o.Run("key back\nframes 1");
  o.Switch("ButtonLargeNumbersToggle");
  o.Run("expect-pref large_numbers 1\nopen-picture JapanHome 5\nframes 2");
  // The same size as before is set again after reopening, so the option alone accounts for the
  // difference in the labels.
  zoomTo();
  EXPECT_TRUE(board.layers().labelsVisible());
  o.Run("frames 1");
  EXPECT_GT(board.layers().labels()->LabelHeight(1), designed);
}

TEST(PlayOptionsTest, HighContrastDarkensNumbersAndOutlinesAndStripesTheSelectedNumber) {
  app::testing::TempDir dir;
  OptionsApp o(dir.path());
  o.Run("open-picture JapanHome 5\nframes 2");
  game::Board& board = o.board();
  const game::Tile& tile = *board.tiles().all().front();
  const engine::Color label = board.marks().LabelColor(tile), outline = board.layers().OutlineColor();
  // The weights add up to 1, so a gray of 0.5 yields 0.5, and colours of different hue can be
  // compared by brightness alone.
  auto luma = [](engine::Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; };
  auto stripe = [&] {
    // The highlight's quads: corners 1 and 3 differ from 0 and 2 only with the pattern.
    const auto& colors = board.layers().highlightMesh()->colors();
    // With fewer than four colours there is no full quad to compare, and the size test keeps the
    // indexing in range.
    return colors.size() >= 4 && !(colors[1] == colors[0]);
  };
  EXPECT_FALSE(stripe());
  o.Run("key back\nframes 1");
  o.Switch("ButtonHighContrastToggle");
  o.Run("expect-pref high_contrast 1\nopen-picture JapanHome 5\nframes 2");
  EXPECT_LT(luma(board.marks().LabelColor(tile)), luma(label));
  EXPECT_LT(luma(board.layers().OutlineColor()), luma(outline));
  EXPECT_TRUE(stripe());
}

TEST(PlayOptionsTest, ReducedMotionJumpsTheCameraAndDropsBurstsAndConfetti) {
  app::testing::TempDir dir;
  OptionsApp o(dir.path());
  o.Run("ads nofill");
  o.Switch("ButtonReducedMotionToggle");
  o.Run("expect-pref reduced_motion 1\nopen-picture JapanHome 5\nframes 2");
  game::Board& board = o.board();
  engine::Camera& cam = *board.links().boardCam;
  // No burst for a painted tile.
  for (game::Tile* t : board.tiles().all())
    if (!t->isPainted && t->number == game::GameState::selectedNumber) {
      // One unpainted tile of the selected number is enough. The frame after it gives a burst the
      // chance to appear under Effects, where the child count would show it.
      o.Run("tile " + std::to_string(t->x) + " " + std::to_string(t->y) + "\nframes 1");
      break;
    }
  engine::GameObject* effects = o.app.app().scene().FindByPath("/BoardScreen/BoardWorld/Effects");
  ASSERT_NE(effects, nullptr);
  EXPECT_EQ(effects->childCount(), 0);
  // The help's jump: there in the frame of the press, no glide.
  o.Run("tap HelpButton");
  // Read before any further frames are requested; a glide would still be moving the camera during
  // the 20 frames below.
  const engine::Vec3 at = cam.transform().position();
  o.Run("frames 20");
  EXPECT_EQ(cam.transform().position().x, at.x);
  EXPECT_EQ(cam.transform().position().y, at.y);
}

TEST(PlayOptionsTest, TheTextSizeGrowsTheInterfaceTextsAtOnceAndIsStored) {
  app::testing::TempDir dir;
  {
    // The inner scope closes the first app before a second one opens the same folder.
    OptionsApp o(dir.path());
    o.Run("frames 1");
    auto* play =
        o.app.app().scene().FindByPath("/HomeScreen/StartGameButton/Label")->GetComponent<engine::Text>();
    const float before = play->usedFontSize();
    o.Run("tap SettingsButton\nwait 0.4\nset-slider TextSizeSlider 1.3\nexpect-pref text_size 1.3");
    // Asking for 1.2 times rather than the full 1.3 leaves room for rounding in the size actually
    // used.
    EXPECT_GT(play->usedFontSize(), before * 1.2f);
    o.Run("quit");
  }
  OptionsApp again(dir.path());
  again.Run("frames 1");
  auto* play =
      again.app.app().scene().FindByPath("/HomeScreen/StartGameButton/Label")->GetComponent<engine::Text>();
  // The earlier size went with the first app's scope, so the restarted app is held to a fixed
  // floor instead.
  EXPECT_GT(play->usedFontSize(), 50.0f);
}

}  // namespace
