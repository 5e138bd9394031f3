// Opening a built-in picture: from the command line and from scripts, and the pictures the board
// refuses, which leave the first screen as it was.

#include "board_scene.h"
#include "engine/ui/rect_transform.h"
#include "game/library/game_controller.h"
#include "support/scene_lookup.h"

namespace board_e2e {
namespace {

TEST_F(BoardScene, APictureOpensOnTheBoardScreenWithItsPaletteAndCounts) {
  Script(
      "expect HomeScreen active\nexpect BoardScreen inactive\n"
      "open-picture JapanHome 1\n"
      "expect HomeScreen inactive\nexpect BoardScreen active\n"
      "expect NumberButton_3 active\n"
      "expect BucketButton/Count text \"5\"\nexpect BombButton/Count text \"5\"\nexpect HelpButton/Count "
      "text \"7\"\n"
      "expect ZoomHint active\nexpect BackButton active\n");
  EXPECT_EQ(game::GameState::libraryItemName, "JapanHome_1");
  EXPECT_EQ(board().tiles().colors().size(), 3u);
  EXPECT_EQ(board().tiles().all().size(), static_cast<std::size_t>(STRIPES_TILES));
  ScriptFails("open-picture JapanHome 2\n", "is open; leave it first");
}

// At its fitted zoom the whole board is in sight: above the boosters and the palette (beside them
// on a landscape screen), below the back button and the progress bar, whatever the picture's size
// and the screen's shape.
TEST_F(BoardScene, TheFittedBoardLiesBetweenTheTopBarAndTheBoosters) {
  struct Case {
    int width, height;
    const char* number;
    int side;
  };
  for (const Case& c : {Case{1080, 1920, "6", 16}, Case{1080, 1920, "1", 32}, Case{1080, 1920, "7", 128},
                        Case{1440, 1080, "6", 16}, Case{1440, 1080, "7", 128}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " picture " + c.number);
    Start(c.width, c.height);
    Script(std::string("open-picture JapanHome ") + c.number + "\nframes 1\n");
    app::ObjectLookup lookup(scene());
    std::string error;
    auto rectOf = [&](const std::string& path) {
      auto o = lookup.FindActive(path, error);
      EXPECT_TRUE(o) << error;
      return o ? lookup.ScreenRect(*o).value_or(engine::Rect{}) : engine::Rect{};
    };
    // The top-left tile is (0, side - 1); the bottom-right one (side - 1, 0) is red or green.
    const engine::Rect top = rectOf("Tile_0_" + std::to_string(c.side - 1));
    const engine::Rect bottom = rectOf("Tile_" + std::to_string(c.side - 1) + "_0");
    EXPECT_GE(top.y, rectOf("BackButton").yMax());
    EXPECT_GE(top.y, rectOf("ProgressImageSlider").yMax());
    if (c.width > c.height) {
      // Landscape: the palette and the boosters stand beside the board, not under it.
      EXPECT_LE(bottom.xMax(), rectOf("BoosterBar").x);
      EXPECT_LE(bottom.xMax(), rectOf("NumberButton_1").x);
      EXPECT_LE(bottom.yMax(), rectOf("BannerSpace").y);
    } else {
      EXPECT_LE(bottom.yMax(), rectOf("BombButton").y);
      EXPECT_LE(bottom.yMax(), rectOf("NumberButton_1").y);
    }
    Script("key back\n");
  }
}

TEST_F(BoardScene, AFinishedPictureShowsItsArtWithNothingToPaintOrZoom) {
  Script(
      "set-pref item_status_JapanHome_1 string complete\n"
      "open-picture JapanHome 1\n"
      "frames 1\n"
      "expect CompleteArt active\nexpect Boosters inactive\nexpect ZoomHint inactive\n"
      "expect NumberButton_1 inactive\nexpect EventHandler inactive\n");
  EXPECT_TRUE(board().tiles().empty());
  const float size = camera().orthographicSize;
  Script("wheel 540 900 5\n");
  EXPECT_FLOAT_EQ(camera().orthographicSize, size);
  const engine::Vec2 centre = camera().WorldToScreen(board().links().completeArt->transform().position());
  EXPECT_NEAR(centre.x, 540, 1);
  auto screenRect = [&](const char* path) {
    return engine::RectTransform::Of(*scene().FindByPath(path)).ScreenRect();
  };
  const engine::Rect bar = screenRect("/BoardScreen/BoardCanvas/SafeArea/Column/TopBar");
  // A finished picture opened again shows its completion window (restart, back) over the lower
  // screen: the art stands in the middle of the band between the top bar and that window.
  const float windowTop =
      1920 * (1 - test_support::InstanceOf<game::GameController>().completeWindowTop / 1280);
  EXPECT_NEAR(centre.y, (bar.yMax() + windowTop) * 0.5f, 1);
}

TEST_F(BoardScene, ARefusedPictureDoesNotOpen) {
  struct Case {
    const char* number;
    const char* failure;
    const char* logged;
  };
  // A picture over 256 x 256 is refused from its header, before a pixel is decoded.
  for (const Case& c : {Case{"3", "did not open", "not square"},
                        Case{"4", "over the limit of 256 x 256", "over the limit of 256 x 256"},
                        Case{"5", "did not open", "smaller than the colour"}}) {
    SCOPED_TRACE(c.number);
    ScriptFails(std::string("open-picture JapanHome ") + c.number + "\n", c.failure);
    Script("expect HomeScreen active\nexpect BoardScreen inactive\n");
    EXPECT_NE(app::testing::ReadText(dir_ / "data/log.txt").find(c.logged), std::string::npos) << c.logged;
  }
  // The board still opens a good picture afterwards.
  Script("open-picture JapanHome 1\nexpect BoardScreen active\n");
}

TEST_F(BoardScene, OpenPictureNamesOnlyShippedPictures) {
  ScriptFails("open-picture JapanHome 99\n", "no picture pictures/JapanHome/99.png");
  ScriptFails("open-picture Atlantis 1\n", "is not a level");
  ScriptFails("open-picture ../JapanHome 1\n", "is not a level");
  ScriptFails("open-picture JapanHome 0\n", "start at 1");
  ScriptFails("open-picture JapanHome x\n", "not a whole number");
  ScriptFails("tile 0 0\n", "no picture is open");
}

TEST(BoardOpenOption, OpensThePictureAtStartOrSaysWhyNot) {
  app::testing::TempDir dir;
  MakeAssets(dir / "assets");
  app::testing::WriteText(dir / "open.txt", "expect BoardScreen active\nexpect NumberButton_2 active\n");
  app::testing::WriteText(dir / "home.txt", "expect HomeScreen active\n");
  const std::vector<std::string> common = {"--headless", "--data-dir",   dir / "data",
                                           "--assets",   dir / "assets", "--script"};
  auto run = [&](const std::string& script, std::vector<std::string> extra) {
    std::vector<std::string> args = common;
    args.push_back(dir / script);
    args.insert(args.end(), extra.begin(), extra.end());
    return app::testing::RunHueville(args);
  };
  auto opened = run("open.txt", {"--open", "JapanHome", "1"});
  EXPECT_EQ(opened.exitCode, 0) << opened.err;
  // A picture the board refuses leaves the player on the first screen, with the reason logged.
  auto refused = run("home.txt", {"--open", "JapanHome", "3"});
  EXPECT_EQ(refused.exitCode, 0) << refused.err;
  EXPECT_NE(refused.err.find("--open JapanHome 3"), std::string::npos) << refused.err;
  for (const auto& bad : std::vector<std::vector<std::string>>{{"--open", "Atlantis", "1"},
                                                               {"--open", "JapanHome", "0"},
                                                               {"--open", "JapanHome", "1x"},
                                                               {"--open", "JapanHome"}}) {
    auto result = run("home.txt", bad);
    EXPECT_EQ(result.exitCode, 2) << bad[1] << " " << (bad.size() > 2 ? bad[2] : "");
    EXPECT_EQ(app::testing::CountLines(result.err), 1) << result.err;
  }
}

}  // namespace
}  // namespace board_e2e
