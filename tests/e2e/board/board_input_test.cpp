// Touch and mouse on the board through the real scene: taps, strokes, pans, the palette over the
// board, a second finger and the wheel.

#include <cmath>

#include "board_scene.h"
#include "engine/core/screen.h"
#include "engine/input/collider_world.h"
#include "engine/input/input.h"
#include "game/board/camera_zoom.h"
#include "game/board/palette/number_button.h"

namespace board_e2e {
namespace {

int PaintedCount(game::Board& board) {
  int n = 0;
  for (const game::Tile* t : board.tiles().all()) n += t->isPainted;
  return n;
}

TEST_F(BoardScene, ATapPaintsBeforeTheFingerLiftsAndOnlyTilesOfTheSelectedNumber) {
  Script("open-picture JapanHome 1\n");
  ASSERT_EQ(game::GameState::selectedNumber, 1);
  const std::string red = At(0, 0);
  Script("press " + red + "\n");
  EXPECT_TRUE(Painted(0, 0)) << "painted while the finger is still down";
  Script("release " + red +
         "\n"
         "expect ProgressImageSlider/Painted text \"1\"\n"
         "expect ProgressImageSlider/Total text \"" +
         std::to_string(STRIPES_TILES) +
         "\"\n"
         "tile 2 17\n");
  EXPECT_FALSE(Painted(2, 17)) << "a blue tile while red is selected";
  EXPECT_EQ(PaintedCount(board()), 1);
  ScriptFails("tile 0 0\n", "painted already");
  ScriptFails("tile 31 31\n", "has no tile");
  ScriptFails("tile 32 0\n", "has no tile");
}

// A phone's board answers fingers only: the script's taps are fingers there, and a tap on a tile
// that neither paints nor marks it fails its line instead of passing unseen.
TEST_F(BoardScene, OnAPhoneTheScriptsTapsAreFingersAndATileTapThatDoesNothingFails) {
  SetMobile(true);
  Start(540, 960);
  Script("open-picture JapanHome 1\ntile 0 0\ntap Tile_1_0\ntile 2 17\n");
  EXPECT_TRUE(Painted(0, 0));
  EXPECT_TRUE(Painted(1, 0));
  EXPECT_TRUE(TileAt(2, 17).isErrored) << "a blue tile tapped while red is selected is marked";
  EXPECT_EQ(PaintedCount(board()), 2);
  // While the bucket fills green, a tap on a blue tile does nothing.
  ScriptFails("tap BucketButton\ntile 16 0\ntile 5 17\n", "neither painted nor marked it");
  EXPECT_FALSE(Painted(5, 17));
}

TEST_F(BoardScene, AStrokePaintsTheSelectedNumberUnderTheFingerAndHoldsTheBoardStill) {
  Script("open-picture JapanHome 1\n");
  const engine::Vec3 before = camera().transform().position();
  // Row 17: red red BLUE red red.
  Script("drag " + At(0, 17) + " " + At(4, 17) + " 0.5\n");
  EXPECT_TRUE(Painted(0, 17));
  EXPECT_TRUE(Painted(1, 17));
  EXPECT_FALSE(Painted(2, 17));
  EXPECT_TRUE(Painted(3, 17));
  EXPECT_TRUE(Painted(4, 17));
  EXPECT_EQ(PaintedCount(board()), 4);
  EXPECT_EQ(camera().transform().position(), before) << "the board panned during a stroke";
  EXPECT_FALSE(game::GameState::continuousPaint);
  EXPECT_FALSE(board().links().mainCam->isDragLocked);
}

TEST_F(BoardScene, AStrokeThatStartsOffTheSelectedNumberPansAndPaintsNothing) {
  // Zoomed in: at the fitted zoom the picture stays centred in its space and does not pan.
  Script("open-picture JapanHome 1\nwheel 540 900 5\n");
  const engine::Vec3 before = camera().transform().position();
  // From the blue (14, 17) across the red (15, 17) and (16, 17), and from the top of the screen.
  Script("drag " + At(14, 17) + " " + At(17, 17) + " 0.5\n");
  const engine::Vec3 afterFirst = camera().transform().position();
  EXPECT_LT(afterFirst.x, before.x - 0.2f) << "the board follows the finger to the right";
  EXPECT_NEAR(afterFirst.y, before.y, 1e-4f);
  // Down a column of blue tiles: it pans too.
  const std::string top = At(14, 22);
  const int topX = std::stoi(top), topY = std::stoi(top.substr(top.find(' ')));
  Script("drag " + top + " " + std::to_string(topX) + " " + std::to_string(topY + 300) + " 0.3\n");
  EXPECT_GT(camera().transform().position().y, afterFirst.y + 0.2f);
  EXPECT_EQ(PaintedCount(board()), 0);
  EXPECT_FALSE(board().links().mainCam->dragging);
}

TEST_F(BoardScene, ATapOnAPaletteButtonOverTheBoardPaintsNoTileUnderIt) {
  Script("open-picture JapanHome 1\nwheel 540 900 8\n");
  // The board pulled down under the palette bar, from a blue tile (no stroke while red is selected).
  const std::string from = At(14, 20);
  const int x = std::stoi(from), y = std::stoi(from.substr(from.find(' ')));
  Script("drag " + from + " " + std::to_string(x) + " " + std::to_string(y + 700) + " 0.4\n");
  app::ObjectLookup lookup(scene());
  std::string error;
  auto button = lookup.FindActive("NumberButton_1", error);
  ASSERT_TRUE(button) << error;
  auto point = lookup.TapPoint(*button, error);
  ASSERT_TRUE(point) << error;
  engine::BoxCollider2D* under = engine::ColliderWorld::Of(scene()).Raycast(*point);
  ASSERT_TRUE(under) << "no tile lies under the palette button";
  game::Tile* tile = board().TileUnder(engine::ColliderWorld::Of(scene()).lastHitPoint());
  ASSERT_TRUE(tile);
  // Its number selected first, so that a press leaking through would paint it.
  const std::string select = "tap NumberButton_" + std::to_string(tile->number) + "\n";
  Script(select + select);
  EXPECT_EQ(game::GameState::selectedNumber, tile->number);
  EXPECT_FALSE(tile->isPainted);
  EXPECT_EQ(PaintedCount(board()), 0);
}

TEST_F(BoardScene, ASecondFingerEndsTheTouchAndNothingIsPaintedWhileTwoAreDown) {
  Script("open-picture JapanHome 1\n");
  app().screen().isMobile = true;
  engine::Input& input = *scene().GetService<engine::Input>();
  auto point = [&](int x, int y) {
    app::ObjectLookup lookup(scene());
    std::string error;
    return *lookup.TapPoint(TileTarget(x, y), error);
  };
  const engine::Vec2 start = point(0, 17), over1 = point(1, 17), over3 = point(3, 17);
  const engine::Vec2 other{540, 300};
  input.InjectTouchDown(1, start);
  Script("frames 1\n");
  EXPECT_TRUE(Painted(0, 17)) << "one finger paints at once";
  input.InjectTouchDown(2, other);
  Script("frames 2\n");
  EXPECT_FALSE(TileAt(0, 17).isTouch) << "the second finger cancels the touch";
  // The first finger slides over two red tiles while the second is down.
  for (engine::Vec2 p : {over1, over3}) {
    input.InjectTouchMove(1, p);
    input.InjectTouchMove(2, other + engine::Vec2{0, -20});
    Script("frames 2\n");
  }
  EXPECT_FALSE(Painted(1, 17));
  EXPECT_FALSE(Painted(3, 17));
  EXPECT_FALSE(board().links().mainCam->dragging);
  input.InjectTouchUp(2, other);
  input.InjectTouchUp(1, over3);
  Script("frames 3\n");
  EXPECT_EQ(PaintedCount(board()), 1);
}

TEST_F(BoardScene, TheWheelZoomsTowardThePointerWithinTheLimits) {
  Script("open-picture JapanHome 1\nexpect ZoomHint active\n");
  const float fitted = board().fit().maxOrthographicSize();
  ASSERT_NEAR(camera().orthographicSize, fitted, 1e-5f);
  const engine::Vec2 pointer{700, 900};
  const engine::Vec2 underBefore = camera().ScreenToWorld(pointer);
  Script("wheel 700 900 1\n");
  EXPECT_NEAR(camera().orthographicSize, fitted * 0.9f, 1e-4f);
  const engine::Vec2 underAfter = camera().ScreenToWorld(pointer);
  EXPECT_NEAR(underAfter.x, underBefore.x, 1e-4f);
  EXPECT_NEAR(underAfter.y, underBefore.y, 1e-4f);
  // The first zoom dismisses the hint for good.
  Script("expect ZoomHint inactive\nexpect-pref lesson 1\n");

  Script("wheel 700 900 40\n");
  EXPECT_FLOAT_EQ(camera().orthographicSize, board().fit().minOrthographicSize());
  Script("wheel 700 900 -80\n");
  EXPECT_FLOAT_EQ(camera().orthographicSize, fitted);
  // Over the palette the wheel belongs to the bar.
  Script("wheel 300 1660 3\n");
  EXPECT_FLOAT_EQ(camera().orthographicSize, fitted);
}

TEST_F(BoardScene, TapsOnMaskedOrOffScreenObjectsFail) {
  Script(
      "open-picture JapanHome 2\n"
      "expect NumberButton_6 active\n"
      "tap NumberButton_6\n");
  ScriptFails("tap NumberButton_7\n", "not visible");
  // Zoomed in on the left edge: the right columns are off screen.
  Script("wheel 5 900 40\n");
  ScriptFails("tile 31 8\n", "off screen");
}

}  // namespace
}  // namespace board_e2e
