#include <algorithm>
#include <set>
#include <utility>

#include "board_fixture.h"
#include "game/core/pref_keys.h"

namespace game::board_test {
namespace {

// n colours spread so that neighbours differ: number of (x, y) is 1 + (x + 2y) % n.
std::shared_ptr<engine::Texture> Spread(int side, int n) {
  return Picture(side, side, [n](int x, int y) { return Byte(10 + 6 * ((x + 2 * y) % n), 90, 160); });
}

struct FillsTest : BoardFixture {
  FillsTest() { Frame(); }  // the boosters read their stocks
  int Painted() const { return PaintedCount(); }
  // Painted tiles after each frame until nothing changes for a frame.
  std::vector<int> PaintedPerFrame() {
    std::vector<int> perFrame;
    int last = Painted();
    for (int i = 0; i < 600; ++i) {
      Frame();
      const int now = Painted();
      if (now == last && !bucket->isPaintBucketNow && !bomb->isPaintBombNow) break;
      perFrame.push_back(now - last);
      last = now;
    }
    return perFrame;
  }
  std::set<std::pair<int, int>> PaintedCells() const {
    std::set<std::pair<int, int>> cells;
    for (const Tile* t : board->tiles().all())
      if (t->isPainted) cells.insert({t->x, t->y});
    return cells;
  }
  // The disc of radius 10 tiles around (cx, cy): runs by |dy| of half-width 10, 9, 9, 9, 8, 8, 7, 6,
  // 5, 3, 0, cut to a picture of the given side (0: not cut).
  static std::set<std::pair<int, int>> Disc(int cx, int cy, int side) {
    const int halfWidth[] = {10, 9, 9, 9, 8, 8, 7, 6, 5, 3, 0};
    std::set<std::pair<int, int>> cells;
    for (int dy = -10; dy <= 10; ++dy)
      for (int dx = -halfWidth[std::abs(dy)]; dx <= halfWidth[std::abs(dy)]; ++dx) {
        const int x = cx + dx, y = cy + dy;
        if (side == 0 || (x >= 0 && y >= 0 && x < side && y < side)) cells.insert({x, y});
      }
    return cells;
  }
};

TEST_F(FillsTest, TheBucketBatchGrowsWithTheUnpaintedCount) {
  const std::pair<int, int> cases[] = {{0, 0},     {800, 0},   {1000, 0},  {1001, 5},  {2000, 5},  {2001, 10},
                                       {4000, 10}, {4001, 15}, {6000, 15}, {6001, 20}, {16384, 20}};
  for (auto [unpainted, batch] : cases) EXPECT_EQ(BoardFills::BucketBatchSize(unpainted), batch) << unpainted;
}

TEST_F(FillsTest, ABucketTapPaintsEveryTileOfTheTappedNumberOnePerFrameOnASmallPicture) {
  // 7 x 7 with 4 numbers: number 4 has 10 tiles; nothing else is touched.
  Open(Spread(7, 4));
  Frame();
  std::vector<Tile*> fours;
  for (Tile* t : board->tiles().all())
    if (t->number == 4) fours.push_back(t);
  ASSERT_EQ(fours.size(), 10u);
  bucket->TrySelectBucket();
  ASSERT_TRUE(bucket->isSelectedBucket);
  ASSERT_EQ(GameState::selectedNumber, 1);

  // A tile of another number than the selected one: with the bucket armed the tap paints it.
  Tile* tapped = fours[5];
  tapped->Paint();
  EXPECT_TRUE(tapped->isPainted);
  EXPECT_TRUE(bucket->isPaintBucketNow);
  EXPECT_EQ(bucket->counterBucket, 4);
  EXPECT_EQ(Painted(), 1);
  // Under 1000 unpainted tiles the bucket waits before every tile.
  EXPECT_EQ(PaintedPerFrame(), std::vector<int>(9, 1));
  for (const Tile* t : fours) EXPECT_TRUE(t->isPainted);
  EXPECT_EQ(Painted(), 10);
  EXPECT_FALSE(bucket->isPaintBucketNow);
  EXPECT_EQ(board->GetCountNotPaintedTiles(4), 0);
  EXPECT_EQ(prefs->GetInt(keys::BUCKETS), 4);
}

TEST_F(FillsTest, OnALargerPictureTheBucketPaintsInBursts) {
  // 40 x 40 = 1600 unpainted: bursts of five; number 1 holds 400 tiles.
  Open(Spread(40, 4));
  Frame();
  bucket->TrySelectBucket();
  GameState::selectedNumber = 1;
  TileAt(0, 0)->Paint();
  // The first four go at once, then five per frame.
  EXPECT_EQ(Painted(), 5);
  std::vector<int> perFrame = PaintedPerFrame();
  ASSERT_FALSE(perFrame.empty());
  EXPECT_EQ(std::count(perFrame.begin(), perFrame.end(), 5), static_cast<long>(perFrame.size()));
  EXPECT_EQ(Painted(), 400);
}

TEST_F(FillsTest, ABombTapPaintsTheDiscThirtyOneTilesPerFrame) {
  Open(Spread(64, 7));
  Frame();
  bomb->TrySelectBomb();
  ASSERT_TRUE(bomb->isSelectedBomb);
  Tile* centre = TileAt(30, 33);
  centre->Paint();
  EXPECT_EQ(bomb->counterBomb, 4);
  EXPECT_EQ(Painted(), 32);
  std::vector<int> perFrame = PaintedPerFrame();
  EXPECT_EQ(perFrame, (std::vector<int>{31, 31, 31, 31, 31, 31, 31, 31, 17}));
  EXPECT_EQ(PaintedCells(), Disc(30, 33, 64));
  EXPECT_EQ(Painted(), 297);
  EXPECT_FALSE(bomb->isPaintBombNow);
  // The area in tile order, each tile once; its points are the disc's offsets from the tap.
  ASSERT_EQ(board->fills().bombTiles().size(), 296u);
  EXPECT_TRUE(std::is_sorted(board->fills().bombTiles().begin(), board->fills().bombTiles().end(),
                             [](const Tile* a, const Tile* b) { return a->index < b->index; }));
  const engine::Vec3 c = board->TilePosition(*centre);
  std::set<std::pair<int, int>> offsets;
  for (engine::Vec2 p : board->fills().positionBombTiles())
    offsets.insert({static_cast<int>(std::lround((p.x - c.x) / 0.1f)),
                    static_cast<int>(std::lround((p.y - c.y) / 0.1f))});
  EXPECT_EQ(offsets, Disc(0, 0, 0));
  EXPECT_EQ(board->fills().positionBombTiles().size(), 352u);  // rows of the midpoint walk, some twice
}

TEST_F(FillsTest, AtACornerTheBombPaintsOnlyThePartOfTheDiscInsideThePictureAndSkipsNonTiles) {
  // (1, 1) and (2, 0) are no tiles.
  Open(Picture(32, 32, [](int x, int y) {
    if ((x == 1 && y == 1) || (x == 2 && y == 0)) return x == 1 ? Color::Clear() : Color::White();
    return Byte(100, 10 * (x % 3), 50);
  }));
  Frame();
  bomb->TrySelectBomb();
  TileAt(0, 0)->Paint();
  PaintedPerFrame();
  std::set<std::pair<int, int>> expected = Disc(0, 0, 32);
  expected.erase({1, 1});
  expected.erase({2, 0});
  EXPECT_EQ(expected.size(), 83u);
  EXPECT_EQ(PaintedCells(), expected);
}

TEST_F(FillsTest, ABombOverTheLastUnpaintedTilesFinishesThePicture) {
  Open(Spread(6, 3));
  Frame();
  bomb->TrySelectBomb();
  TileAt(2, 3)->Paint();
  PaintedPerFrame();
  EXPECT_EQ(Painted(), 36);
  EXPECT_TRUE(board->IsGameComplete());
  EXPECT_EQ(prefs->GetString(keys::ItemStatus("JapanHome_1")), "complete");
}

TEST_F(FillsTest, TheTestBombPaintsTheWholePictureAndSpendsNoBomb) {
  Open(Spread(40, 5));
  Frame();
  board->EnableTestBomb();
  bomb->TrySelectBomb();
  TileAt(39, 39)->Paint();
  const std::vector<int> perFrame = PaintedPerFrame();
  EXPECT_EQ(Painted(), 1600);
  EXPECT_EQ(perFrame.size(), 51u);  // 1599 after the tap, 31 a frame
  EXPECT_EQ(bomb->counterBomb, 5);
  EXPECT_TRUE(board->IsGameComplete());
}

TEST_F(FillsTest, ABucketOnTheLastTileFindsNothingMoreAndStillSpendsABucket) {
  prefs->SetString(keys::GameProgress("JapanHome_1"), std::string(35, '1'));
  Open(Spread(6, 3));
  Frame();
  bucket->TrySelectBucket();
  board->tiles().all().back()->Paint();
  PaintedPerFrame();
  EXPECT_TRUE(board->IsGameComplete());
  EXPECT_EQ(bucket->counterBucket, 4);
  EXPECT_FALSE(bucket->isPaintBucketNow);
}

TEST_F(FillsTest, MarkedTilesInTheAreaAreListedAgainAtTheEnd) {
  Open(Spread(32, 4));
  Frame();
  Tile* inside = TileAt(12, 10);
  Tile* outside = TileAt(30, 30);
  board->PaintErrorTile(outside);
  board->PaintErrorTile(inside);
  const engine::Vec3 c = board->TilePosition(*TileAt(10, 10));
  board->fills().AddBombTiles(c.x, c.y);
  ASSERT_EQ(board->fills().bombTiles().size(), 298u);
  EXPECT_EQ(board->fills().bombTiles().back(), inside);
  EXPECT_EQ(std::count(board->fills().bombTiles().begin(), board->fills().bombTiles().end(), inside), 2);
  EXPECT_EQ(std::count(board->fills().bombTiles().begin(), board->fills().bombTiles().end(), outside), 0);
}

TEST_F(FillsTest, LeavingTheBoardDuringAFillEndsItAndItsBooster) {
  Open(Spread(7, 4));
  Frame();
  bucket->TrySelectBucket();
  TileAt(0, 0)->Paint();
  Frames(3);
  ASSERT_TRUE(bucket->isPaintBucketNow);
  Leave();
  EXPECT_FALSE(bucket->isPaintBucketNow);
  Frames(20);
  EXPECT_TRUE(board->tiles().empty());
  // What was painted before leaving was kept; opening again, the armed bucket fills as usual.
  Open(Spread(7, 4));
  Frame();
  ASSERT_TRUE(bucket->isSelectedBucket);
  const int left = board->GetCountNotPaintedTiles(1);
  EXPECT_GT(left, 0);
  EXPECT_EQ(Painted(), board->GetDataTiles(1)->Painted);
  auto unpainted = std::find_if(board->tiles().all().begin(), board->tiles().all().end(),
                                [](const Tile* t) { return t->number == 1 && !t->isPainted; });
  ASSERT_NE(unpainted, board->tiles().all().end());
  (*unpainted)->Paint();
  PaintedPerFrame();
  EXPECT_EQ(board->GetCountNotPaintedTiles(1), 0);
  EXPECT_EQ(bucket->counterBucket, 3);
}

}  // namespace
}  // namespace game::board_test
