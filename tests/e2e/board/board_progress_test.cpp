// Leaving the board and coming back: progress, status, own works and the thumbnail are kept on the
// back key, the back button and quitting, restored exactly, and lost only by a killed app.

#include <filesystem>

#include "board_scene.h"
#include "engine/render/renderer.h"
#include "support/scene_lookup.h"

namespace board_e2e {
namespace {

constexpr const char* PROGRESS = "game_progress_JapanHome_1";
constexpr const char* STATUS = "item_status_JapanHome_1";

// Tiles in tile order (x outer, y inner); (0, 0) is tile 0, (0, 1) tile 1, (1, 0) tile 32.
std::string ExpectedProgress(std::initializer_list<int> painted) {
  std::string s(STRIPES_TILES, '0');
  for (int i : painted) s[static_cast<std::size_t>(i)] = '1';
  return s;
}

class BoardProgress : public BoardScene {
 protected:
  // Paints (0, 0), (0, 1) and (1, 0): red, selected at load.
  void PaintThree() { Script("open-picture JapanHome 1\ntile 0 0\ntile 0 1\ntile 1 0\n"); }

  void ExpectRestored() {
    Script("open-picture JapanHome 1\nexpect ProgressImageSlider/Painted text \"3\"\n");
    for (int x = 0; x < 32; ++x)
      for (int y = 0; y < 32; ++y) {
        game::Tile* tile = board().tiles().TileAt(x, y);
        if (!tile) continue;
        const bool painted = (x == 0 && y <= 1) || (x == 1 && y == 0);
        EXPECT_EQ(tile->isPainted, painted) << x << ", " << y;
        EXPECT_EQ(TileTarget(x, y).activeSelf(), !painted) << x << ", " << y;
      }
  }
};

TEST_F(BoardProgress, TheBackKeyAndTheBackButtonSaveAndGoHome) {
  for (const char* leave : {"key back\n", "tap BackButton\n"}) {
    SCOPED_TRACE(leave);
    dataName_ = leave[0] == 'k' ? "key" : "button";
    Start();
    const engine::Color home = engine::Renderer::Get(scene()).clearColor;
    PaintThree();
    Script(std::string(leave) + "expect BoardScreen inactive\nexpect HomeScreen active\n");
    EXPECT_EQ(engine::Renderer::Get(scene()).clearColor, home) << "the first screen's own background";
    EXPECT_EQ(Pref(STATUS), "painting");
    EXPECT_EQ(Pref(PROGRESS), ExpectedProgress({0, 1, 32}));
    EXPECT_EQ(Pref("mywork_items"), "JapanHome_1");
    EXPECT_TRUE(std::filesystem::exists(dataDir() + "/JapanHome_1.png"));
    ExpectRestored();
  }
}

TEST_F(BoardProgress, QuittingWithTheBoardOpenSavesItAndAKilledAppDoesNot) {
  PaintThree();
  Script("quit\n");
  Start();
  EXPECT_EQ(Pref(PROGRESS), ExpectedProgress({0, 1, 32}));
  ExpectRestored();

  // One more tile, then the run ends without quit, as when the app is killed.
  Script("tile 1 1\n");
  Start();
  EXPECT_EQ(Pref(PROGRESS), ExpectedProgress({0, 1, 32}));
  ExpectRestored();
}

TEST_F(BoardProgress, GoingToTheBackgroundSavesTheOpenBoard) {
  PaintThree();
  ASSERT_TRUE(app().SaveStore());
  Start();
  ExpectRestored();
}

TEST_F(BoardProgress, AShortStoredProgressLoadsItsMissingTilesUnpaintedAndIsWrittenWhole) {
  Script(std::string("set-pref ") + PROGRESS + " string 11\nset-pref " + STATUS +
         " string painting\n"
         "open-picture JapanHome 1\nexpect ProgressImageSlider/Painted text \"2\"\n");
  EXPECT_TRUE(Painted(0, 0));
  EXPECT_TRUE(Painted(0, 1));
  EXPECT_FALSE(Painted(0, 2));
  Script("tile 1 0\nkey back\n");
  EXPECT_EQ(Pref(PROGRESS), ExpectedProgress({0, 1, 32}));
}

TEST_F(BoardProgress, LeavingAnUntouchedBoardWritesNothing) {
  Script("open-picture JapanHome 1\nkey back\nquit\n");
  Start();
  const engine::Prefs& prefs = test_support::ServiceOf<engine::Prefs>(scene());
  EXPECT_FALSE(prefs.HasKey(STATUS));
  EXPECT_FALSE(prefs.HasKey(PROGRESS));
  EXPECT_FALSE(std::filesystem::exists(dataDir() + "/JapanHome_1.png"));
}

}  // namespace
}  // namespace board_e2e
