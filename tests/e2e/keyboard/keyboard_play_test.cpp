// A player without a pointer: a whole picture finished with keys alone, a gamepad playing the
// board, and the focus over the home screen and a window.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/app_test_support.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "engine/ui/focus_navigator.h"
#include "game/board/board.h"
#include "game/board/keyboard_cursor.h"
#include "game/board/tile.h"
#include "game/core/game_state.h"
#include "game/economy/bomb_controller.h"
#include "game/economy/bucket_controller.h"
#include "support/scene_lookup.h"

namespace {

using app::testing::HeadlessApp;

// Holds one headless app on a 360x640 screen over a returning player's data. Every Run continues
// in that same app, so the cursor, the selected number and the open windows carry over from one
// call to the next. board() and cursor() look their components up by scene path, so a picture has
// to be opened before either is used.
struct KeyboardApp {
  explicit KeyboardApp(const std::string& dir) : app(app::testing::ReturningPlayer(dir), {}, 360, 640) {
    EXPECT_TRUE(app.started()) << app.startError();
  }
  // The assertion returns from this helper only: after a failed script the calling test records
  // the failure and goes on.
  void Run(const std::string& script) { ASSERT_EQ(app.Run(script), 0) << app.lastError(); }
  game::Board& board() {
    return test_support::ComponentAt<game::Board>(app.app().scene(), "/BoardScreen/BoardWorld/Board");
  }
  game::KeyboardCursor& cursor() {
    return test_support::ComponentAt<game::KeyboardCursor>(app.app().scene(),
                                                           "/BoardScreen/BoardWorld/Board/KeyboardCursor");
  }
  // Arrow keys from the cursor to (x, y).
  std::string MoveTo(int x, int y) {
    std::string keys;
    // The distance is measured when the string is built, so the keys must run before the cursor
    // moves again. From (16, 16) to (14, 17), dx is -2 and dy is 1: two Left, then one Up, since y
    // grows upwards.
    const int dx = x - cursor().x(), dy = y - cursor().y();
    for (int i = 0; i < std::abs(dx); ++i) keys += dx > 0 ? "key Right\n" : "key Left\n";
    for (int i = 0; i < std::abs(dy); ++i) keys += dy > 0 ? "key Up\n" : "key Down\n";
    return keys;
  }
  HeadlessApp app;
};

TEST(KeyboardPlayTest, AWholePictureIsFinishedWithKeysAlone) {
  app::testing::TempDir dir;
  KeyboardApp k(dir.path());
  k.Run("open-picture JapanHome 1\nframes 2\nkey Right");
  game::Board& board = k.board();
  ASSERT_TRUE(k.cursor().shown());
  // The cursor stands at the middle column after the first arrow key, column 16 for a side of 32.
  EXPECT_EQ(k.cursor().x(), board.tiles().size() / 2);
  // The number keys and Tab pick numbers.
  k.Run("key 2");
  EXPECT_EQ(game::GameState::selectedNumber, 2);
  k.Run("key Tab");
  EXPECT_EQ(game::GameState::selectedNumber, 3);
  // Two steps back from 3 select number 1 again, which the stroke below needs because it looks for
  // tiles of that number.
  k.Run("key Shift+Tab\nkey Shift+Tab");
  EXPECT_EQ(game::GameState::selectedNumber, 1);
  // A stroke with Shift held paints every tile of the selected number it passes, and only those.
  int stroked = 0;
  for (int x = 0; x + 2 < board.tiles().size() && !stroked; ++x)
    for (int y = 0; y < board.tiles().size() && !stroked; ++y) {
      game::Tile* a = board.tiles().TileAt(x, y);
      game::Tile* b = board.tiles().TileAt(x + 1, y);
      game::Tile* c = board.tiles().TileAt(x + 2, y);
      // The middle tile of another number shows that a stroke passes over it unpainted and still
      // paints the tile beyond it.
      if (a && b && c && a->number == 1 && b->number != 1 && c->number == 1) {
        // The approach runs without Shift, so it leaves the tiles on the way alone. Space paints
        // the first tile, and the second Right with Shift held reaches x + 2.
        k.Run(k.MoveTo(x, y) +
              "key Space\nkey-down \"Left Shift\"\nkey Right\nkey Right\nkey-up \"Left Shift\"");
        EXPECT_TRUE(a->isPainted && c->isPainted);
        EXPECT_FALSE(b->isPainted);
        stroked = 1;
      }
    }
  EXPECT_TRUE(stroked) << "the picture has no row 1, other, 1 to stroke over";

  // Then tile by tile: the cursor to each unpainted tile of the selected number, and Space.
  for (int guard = 0; !board.IsGameComplete() && guard < 1000; ++guard) {
    game::Tile* next = nullptr;
    // The search starts afresh for each tile because painting the last tile of a number moves the
    // selection to another one.
    for (game::Tile* t : board.tiles().all())
      if (!t->isPainted && t->number == game::GameState::selectedNumber) {
        next = t;
        break;
      }
    ASSERT_NE(next, nullptr) << "the selection must move on to an unfinished number";
    k.Run(k.MoveTo(next->x, next->y) + "key Space");
    ASSERT_TRUE(next->isPainted) << next->x << ", " << next->y;
  }
  k.Run("frames 2\nexpect-count unpainted 0\nwait 1\nexpect CompleteDialog active");
}

TEST(KeyboardPlayTest, ZoomFitAndBoostersHaveTheirKeys) {
  app::testing::TempDir dir;
  {
    // The block closes the store before the app starts on the same directory. The single free help
    // is what the H key uses up below.
    auto prefs = engine::Prefs::Open(app::testing::ReturningPlayer(dir.path()) + "/prefs.db");
    prefs->SetInt("CountFreeHelps", 1);
    prefs->Save();
  }
  KeyboardApp k(dir.path());
  k.Run("open-picture JapanHome 5\nframes 2");
  engine::Camera& cam = *k.board().links().boardCam;
  // Taken before any zooming, as the size that key 0 must bring back. A smaller orthographic size
  // means a closer view.
  const float fit = cam.orthographicSize;
  k.Run("key =\nkey =\nframes 1");
  EXPECT_LT(cam.orthographicSize, fit);
  k.Run("key -\nframes 1");
  k.Run("key 0\nframes 1");
  EXPECT_FLOAT_EQ(cam.orthographicSize, fit);
  k.Run("key B");
  EXPECT_TRUE(test_support::InstanceOf<game::BucketController>().isSelectedBucket);
  // Picking the bomb while the bucket is selected must also drop the bucket: one booster at a
  // time.
  k.Run("key M");
  EXPECT_TRUE(test_support::InstanceOf<game::BombController>().isSelectedBomb);
  EXPECT_FALSE(test_support::InstanceOf<game::BucketController>().isSelectedBucket);
  k.Run("key H\nexpect-pref CountFreeHelps 0");
  // With no help left the help opens the booster offers; the window over the board takes the
  // arrows, and the back key closes it first.
  k.Run("key Right\nkey H\nwait 0.4\nexpect RewardWindow active");
  // Read with the window already open, so the next Right must leave it unchanged. Once the window
  // is closed, the same key moves the cursor by exactly one.
  const int x = k.cursor().x();
  k.Run("key Right");
  EXPECT_EQ(k.cursor().x(), x);
  k.Run("key back\nwait 0.4\nexpect BoardScreen active\nkey Right");
  EXPECT_EQ(k.cursor().x(), x + 1);
}

TEST(KeyboardPlayTest, AGamepadPlaysTheBoardAsTheKeysDo) {
  app::testing::TempDir dir;
  KeyboardApp k(dir.path());
  k.Run("open-picture JapanHome 1\nframes 2\ngamepad dpright");
  game::Board& board = k.board();
  ASSERT_TRUE(k.cursor().shown());
  k.Run("gamepad rightshoulder");
  EXPECT_EQ(game::GameState::selectedNumber, 2);
  k.Run("gamepad leftshoulder");
  EXPECT_EQ(game::GameState::selectedNumber, 1);
  // Any tile of number 1 will do, as the shoulder buttons have just brought the selection back to
  // 1.
  game::Tile* first = nullptr;
  for (game::Tile* t : board.tiles().all())
    if (t->number == 1) {
      first = t;
      break;
    }
  ASSERT_NE(first, nullptr);
  std::string moves;
  const int dx = first->x - k.cursor().x(), dy = first->y - k.cursor().y();
  for (int i = 0; i < std::abs(dx); ++i) moves += dx > 0 ? "gamepad dpright\n" : "gamepad dpleft\n";
  for (int i = 0; i < std::abs(dy); ++i) moves += dy > 0 ? "gamepad dpup\n" : "gamepad dpdown\n";
  k.Run(moves + "gamepad a");
  EXPECT_TRUE(first->isPainted);
  const float fit = board.links().boardCam->orthographicSize;
  k.Run("gamepad righttrigger\nframes 1");
  EXPECT_LT(board.links().boardCam->orthographicSize, fit);
  // With no window open, b leaves the board for the home screen.
  k.Run("gamepad b\nexpect HomeScreen active");
}

TEST(KeyboardPlayTest, TheFocusWalksTheHomeScreenAndStaysInsideAWindow) {
  app::testing::TempDir dir;
  KeyboardApp k(dir.path());
  k.Run("frames 1\nexpect FocusRing inactive\nkey Tab\nexpect FocusRing active");
  // Tab to the start button and press it with Return.
  auto* focus = k.app.app().scene().FindByPath("/Focus");
  ASSERT_NE(focus, nullptr);
  bool started = false;
  // The button is found by name within ten Tabs, so the test doesn't depend on its exact place in
  // the focus order.
  for (int i = 0; i < 10 && !started; ++i) {
    k.Run("key Tab");
    auto* navigator = focus->GetComponent<engine::FocusNavigator>();
    if (navigator->focused() && navigator->focused()->name() == "StartGameButton") {
      k.Run("key Return\nexpect LibraryGrid/LibraryItem_1 active");
      started = true;
    }
  }
  EXPECT_TRUE(started);
  // In the settings panel the focus reaches its switches and nothing under it.
  k.Run("tap SettingsButton\nwait 0.4");
  auto* navigator = focus->GetComponent<engine::FocusNavigator>();
  for (int i = 0; i < 15; ++i) {
    k.Run("key Tab");
    ASSERT_NE(navigator->focused(), nullptr);
    std::string path;
    // Climbing from the focused object to the root puts each parent's name in front, which gives
    // the full scene path. Looking for the panel's name in it accepts a switch at any depth
    // inside.
    for (const engine::GameObject* p = navigator->focused(); p; p = p->parent())
      path = "/" + p->name() + path;
    EXPECT_NE(path.find("SettingsPanel"), std::string::npos) << path;
    if (navigator->focused()->name() == "ButtonHighContrastToggle") {
      k.Run("key Space\nexpect-pref high_contrast 1");
      break;
    }
  }
}

}  // namespace
