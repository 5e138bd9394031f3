// The booster buttons of the board screen reach their controllers and the board: help jumps the
// camera, an armed bucket fills a number, an armed bomb paints a disc; the counts follow.

#include <cmath>

#include "board_scene.h"

namespace board_e2e {
namespace {

// Fills paint for seconds of game time; a small screen keeps the software renderer quick.
class BoardBoosters : public BoardScene {
 protected:
  void SetUp() override {
    BoardScene::SetUp();
    Start(540, 960);
  }
};

int PaintedOf(game::Board& board, int number) {
  int n = 0;
  for (const game::Tile* t : board.tiles().all()) n += t->isPainted && t->number == number;
  return n;
}

TEST_F(BoardBoosters, HelpJumpsTheCameraToATileOfTheSelectedNumber) {
  Script("open-picture JapanHome 1\ntap HelpButton\nwait 0.5\n");
  EXPECT_FLOAT_EQ(camera().orthographicSize, 0.9f);
  const engine::Vec3 at = camera().transform().position();
  bool overRed = false;
  for (const game::Tile* t : board().tiles().all()) {
    const engine::Vec3 p = board().TilePosition(*t);
    if (t->number == 1 && std::abs(p.x - at.x) < 1e-3f && std::abs(p.y - at.y) < 1e-3f) overRed = true;
  }
  EXPECT_TRUE(overRed) << "the camera is not over a red tile";
  Script("expect HelpButton/Count text \"6\"\nexpect-pref CountFreeHelps 6\n");
}

// Each help spends one; with none left the help button offers more, as an empty bucket does.
TEST_F(BoardBoosters, TheHelpSpendsOneAndWithNoneLeftOffersMore) {
  {
    auto prefs = engine::Prefs::Open(dataDir() + "/prefs.db");
    prefs->SetInt("CountFreeHelps", 1);
    prefs->Save();
  }
  Start(540, 960);
  Script(
      "open-picture JapanHome 1\nexpect HelpButton/Count text \"1\"\ntap HelpButton\nwait 0.5\n"
      "expect HelpButton/Count text \"+\"\nexpect-pref CountFreeHelps 0\n");
  const engine::Vec3 at = camera().transform().position();
  Script(
      "tap HelpButton\nwait 0.4\nexpect RewardWindow active\n"
      "expect RewardWindow/BuyRow_2/GoldButton text \"180\"\n");
  EXPECT_EQ(camera().transform().position(), at) << "no help without a help left";
}

TEST_F(BoardBoosters, AnArmedBucketFillsTheTappedNumberAndSpendsOne) {
  Script("open-picture JapanHome 1\ntap BucketButton\ntile 16 0\nwait 4\n");
  // Green (number 3) was not selected; the bucket fills it all from the tapped tile.
  EXPECT_EQ(PaintedOf(board(), 3), 16 * 16);
  EXPECT_EQ(PaintedOf(board(), 1), 0);
  Script("expect BucketButton/Count text \"4\"\nexpect-pref Buckets 4\nexpect NumberButton_3 inactive\n");
}

TEST_F(BoardBoosters, AnArmedBombPaintsTheDiscAroundTheTapAndSpendsOne) {
  Script("open-picture JapanHome 1\ntap BombButton\ntile 16 16\nwait 1\n");
  int painted = 0;
  for (const game::Tile* t : board().tiles().all()) {
    const int dx = t->x - 16, dy = t->y - 16;
    const bool inDisc = dx * dx + dy * dy <= 100;
    if (t->isPainted) ++painted;
    if (!inDisc) {
      EXPECT_FALSE(t->isPainted) << t->x << ", " << t->y;
    }
  }
  EXPECT_EQ(painted, 297);
  Script(
      "expect BombButton/Count text \"4\"\nexpect-pref Bomb 4\n"
      "expect ProgressImageSlider/Painted text \"297\"\n");
}

}  // namespace
}  // namespace board_e2e
