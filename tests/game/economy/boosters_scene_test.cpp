// The boosters on the real board screen, driven by scripts the way a player taps them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/board/board.h"
#include "game/board/tile.h"
#include "game/core/game_state.h"
#include "game/economy/bucket_controller.h"
#include "game/economy/help_controller.h"
#include "game/economy/reward_window.h"
#include "support/scene_lookup.h"

namespace game::economy_test {
namespace {

using app::testing::HeadlessApp;
using app::testing::TempDir;

// A small picture (175 tiles) on a small screen keeps the software-drawn frames quick.
constexpr const char* OPEN = "open-picture JapanHome 1\nwait 0.2\n";

// The folder belongs to the fixture, so each test has its own, while two apps started within one
// test share it. The second one then reads the preferences that the first one stored.
struct BoostersSceneTest : testing::Test {
  std::unique_ptr<HeadlessApp> Start() {
    auto run = std::make_unique<HeadlessApp>(dir / "data", app::Settings{}, 540, 960);
    EXPECT_TRUE(run->started()) << run->startError();
    return run;
  }
  static int Run(HeadlessApp& run, const std::string& script) {
    const int code = run.Run(script);
    EXPECT_EQ(code, 0) << run.lastError();
    return code;
  }

  // An unpainted tile whose number is not the selected one, so only an armed booster paints it.
  static Tile* TileOfAnotherNumber() {
    // Takes the first match in the board's own list. The result is null when every unpainted tile
    // carries the selected number, so callers assert on it before they dereference it.
    for (Tile* tile : test_support::InstanceOf<Board>().GetNotPaintedTiles())
      if (tile->number != GameState::selectedNumber) return tile;
    return nullptr;
  }
  // The closing newline lets the caller append further commands straight after the tap.
  static std::string TapTile(const Tile& tile) {
    return "tile " + std::to_string(tile.x) + " " + std::to_string(tile.y) + "\n";
  }
  static int Unpainted(int number) {
    return test_support::InstanceOf<Board>().GetCountNotPaintedTiles(number);
  }

  TempDir dir;
};

}  // namespace

TEST_F(BoostersSceneTest, AnArmedBucketPaintsEveryTileOfTheTappedNumberAndSpendsOne) {
  auto run = Start();
  Run(*run, std::string(OPEN) + R"(
    expect BucketButton text "5"
    expect BombButton text "5"
    expect HelpButton text "7"
  )");
  Tile* tile = TileOfAnotherNumber();
  ASSERT_NE(tile, nullptr);
  const int number = tile->number;
  // Counted before the tap, because painting shrinks the list. With 175 tiles unpainted and 20 of
  // them of this number, others is 155, and exactly 155 must be left afterwards. A bucket that
  // spilled onto another number would leave fewer.
  const int others =
      static_cast<int>(test_support::InstanceOf<Board>().GetNotPaintedTiles().size()) - Unpainted(number);
  // With a single tile of the number, a bucket could not be told from painting just the tapped
  // tile.
  ASSERT_GT(Unpainted(number), 1);

  // The wait gives the painting time to finish. The checks after it expect no paint in progress
  // and every tile of the number gone from the unpainted list.
  Run(*run, "tap BucketButton\n" + TapTile(*tile) +
                "wait 0.3\nexpect BucketButton text \"4\"\nexpect-pref Buckets 4\n");
  EXPECT_EQ(Unpainted(number), 0);
  EXPECT_EQ(static_cast<int>(test_support::InstanceOf<Board>().GetNotPaintedTiles().size()), others);
  // With stock left the bucket stays armed for the next tap.
  EXPECT_TRUE(test_support::InstanceOf<BucketController>().GetIsSelectedBucket());
  EXPECT_FALSE(test_support::InstanceOf<BucketController>().GetIsPaintBucketNow());
}

TEST_F(BoostersSceneTest, TheLastBucketIsRememberedAcrossStartsAndOnceUsedTheButtonAsksForMore) {
  // The app is a temporary that is destroyed at the end of this statement, so it is gone before
  // the next Start opens the same data folder.
  Run(*Start(), "set-pref Buckets int 1\nquit\n");

  auto run = Start();
  std::vector<TypeBooster> opened;
  // The scene's own window when it has one.
  RewardWindow* window = RewardWindow::TryInstance();
  if (!window) window = &run->app().scene().CreateObject("TestRewardWindow").AddComponent<RewardWindow>();
  // Records each request in order, so the test can tell both which booster was asked for and how
  // often.
  window->onOpenWindow = [&](TypeBooster type) { opened.push_back(type); };
  Run(*run, std::string(OPEN) + "expect BucketButton text \"1\"\n");
  Tile* tile = TileOfAnotherNumber();
  ASSERT_NE(tile, nullptr);
  Run(*run, "tap BucketButton\n" + TapTile(*tile) +
                "wait 0.3\nexpect BucketButton text \"+\"\nexpect-pref Buckets 0\n");
  BucketController& bucket = test_support::InstanceOf<BucketController>();
  EXPECT_FALSE(bucket.GetIsSelectedBucket());
  // The plus sign that replaces the number is shown enlarged.
  EXPECT_FLOAT_EQ(bucket.countBucketText->transform().localScale().x, 2.5f);
  // Spending the last bucket does not open the window by itself; that takes another tap on the
  // empty button.
  EXPECT_TRUE(opened.empty());

  Run(*run, "tap BucketButton\nwait 0.4\nexpect RewardWindow active\n");
  // Exactly one entry: a single tap asks once, and for buckets. The tap must not arm the bucket
  // either, as there is nothing to paint with.
  EXPECT_EQ(opened, (std::vector<TypeBooster>{TypeBooster::Bucket}));
  EXPECT_FALSE(bucket.GetIsSelectedBucket());
}

// The present and the daily bonus grant boosters on the home screen, before any picture opened.
TEST_F(BoostersSceneTest, GrantsReachTheStocksBeforeAnyPictureOpens) {
  auto run = Start();
  // A frame passes first, so that the controllers are there to be found while the home screen is
  // still showing.
  Run(*run, "frames 1\n");
  ASSERT_NE(BucketController::TryInstance(), nullptr);
  ASSERT_NE(HelpController::TryInstance(), nullptr);
  // The starting stock of 5 plus 2 makes 7. The preference is checked before the picture opens and
  // the button after it, so the grant must be stored at once and then picked up by the board.
  test_support::InstanceOf<BucketController>().GetRewardBucket(2);
  Run(*run, "expect-pref Buckets 7\n" + std::string(OPEN) + "expect BucketButton text \"7\"\n");
  // The grant armed the bucket, as a grant on the board does.
  EXPECT_TRUE(test_support::InstanceOf<BucketController>().GetIsSelectedBucket());
}

TEST_F(BoostersSceneTest, HelpGlidesTheBoardCameraOntoAnUnpaintedTileOfTheSelectedNumber) {
  auto run = Start();
  Run(*run, std::string(OPEN) + "tap NumberButton_2\n");
  ASSERT_EQ(GameState::selectedNumber, 2);
  Run(*run, "tap HelpButton\nwait 0.5\nexpect HelpButton text \"6\"\nexpect-pref CountFreeHelps 6\n");
  // Read after the half-second wait, when the glide has ended; a position taken on the way would
  // match no tile.
  const engine::Vec3 camera = test_support::InstanceOf<Board>().links().boardCam->transform().position();
  bool onATile = false;
  // Help may choose any tile of the number, so one match is enough. The target is still in the
  // unpainted list because help only shows the tile and does not paint it. Depth is left out of
  // the comparison, as only x and y follow the tile.
  for (Tile* tile : test_support::InstanceOf<Board>().GetNotPaintedTiles()) {
    const engine::Vec3 p = test_support::InstanceOf<Board>().TilePosition(*tile);
    if (tile->number == 2 && std::abs(p.x - camera.x) < 1e-4f && std::abs(p.y - camera.y) < 1e-4f)
      onATile = true;
  }
  EXPECT_TRUE(onATile) << "camera at " << camera.x << ", " << camera.y;
  EXPECT_EQ(test_support::InstanceOf<HelpController>().freeHelps, 6);
}

}  // namespace game::economy_test
