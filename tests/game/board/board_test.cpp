#include "game/board/board.h"

#include <set>

#include "board_fixture.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/pref_keys.h"

namespace game::board_test {
namespace {

using BoardTest = BoardFixture;

const Color A = Byte(200, 40, 40);
const Color B = Byte(40, 40, 200);
const Color C = Byte(40, 160, 40);

TEST_F(BoardTest, OnlyPixelsThatAreNeitherTransparentNorOpaqueWhiteBecomeTiles) {
  struct Case {
    Color pixel;
    bool tile;
  } cases[] = {
      {Color::Clear(), false},       // fully transparent
      {Byte(255, 0, 0, 0), false},   // transparent whatever its colour
      {Color::White(), false},       // opaque white
      {Color(1, 1, 1, 0.5f), true},  // half-transparent white is a tile
      {Byte(255, 255, 254), true},   // almost white is a colour
      {Byte(0, 0, 0, 1), true},      // barely visible black
      {Byte(12, 34, 56), true},
  };
  const int n = static_cast<int>(std::size(cases));
  // One case per column of an n x n picture, every row alike.
  Open(Picture(n, n, [&](int x, int) { return cases[x].pixel; }));
  for (int x = 0; x < n; ++x) EXPECT_EQ(TileAt(x, 0) != nullptr, cases[x].tile) << "case " << x;
}

TEST_F(BoardTest, TilesFollowTheColumnScanAndNumbersTheOrderOfFirstAppearance) {
  // A at (0,0), B at (0,1), A at (1,0), (1,1) transparent.
  Open(Picture(2, 2,
               [](int x, int y) { return x == 1 && y == 1 ? Color::Clear() : (x == 0 && y == 1 ? B : A); }));
  ASSERT_EQ(board->tiles().all().size(), 3u);
  const int expected[][3] = {{0, 0, 1}, {0, 1, 2}, {1, 0, 1}};  // x, y, number
  for (int i = 0; i < 3; ++i) {
    const Tile* t = board->tiles().all()[static_cast<std::size_t>(i)];
    EXPECT_EQ(t->index, i);
    EXPECT_EQ(t->x, expected[i][0]);
    EXPECT_EQ(t->y, expected[i][1]);
    EXPECT_EQ(t->number, expected[i][2]);
    const std::string name = "Tile_" + std::to_string(expected[i][0]) + "_" + std::to_string(expected[i][1]);
    EXPECT_EQ(Names().ElementAt(i).text, std::to_string(expected[i][2]));
    EXPECT_EQ(Names().ElementAt(i).name, name);
    EXPECT_EQ(Names().FindElement(name), i);
  }
  EXPECT_EQ(board->tiles().colors(), (std::vector<Color>{A, B}));
  ASSERT_EQ(board->tiles().GetAllDataTiles().size(), 2u);
  EXPECT_EQ(board->GetDataTiles(1)->NotPainted, 2);
  EXPECT_EQ(board->GetDataTiles(2)->NotPainted, 1);
  EXPECT_EQ(board->GetDataTiles(3), nullptr);
  EXPECT_EQ(board->GetCountNotPaintedTiles(1), 2);
  // Gray moved 30 % towards white: 128 -> 128 / 255 + (1 - 128 / 255) * 0.3.
  const float g = 128.0f / 255;
  EXPECT_NEAR(board->tiles().all()[0]->gray.r, g + (1 - g) * 0.3f, 1e-6f);
  EXPECT_NEAR(board->tiles().all()[0]->gray.a, 1, 1e-6f);
}

TEST_F(BoardTest, ColoursThatDifferInAlphaOnlyGetTheirOwnNumbers) {
  Open(Picture(2, 2, [](int x, int) { return x == 0 ? Byte(90, 90, 90, 255) : Byte(90, 90, 90, 254); }));
  EXPECT_EQ(TileAt(0, 0)->number, 1);
  EXPECT_EQ(TileAt(1, 0)->number, 2);
  EXPECT_EQ(board->tiles().colors().size(), 2u);
}

TEST_F(BoardTest, TheProgressStringMarksOnlyOnesPaintedAndIsCutOrPaddedToTheTiles) {
  struct Case {
    const char* stored;  // nullptr: no key
    std::vector<bool> painted;
    std::vector<int> status;
  } cases[] = {
      {nullptr, {false, false, false, false}, {0, 0, 0, 0}},
      {"", {false, false, false, false}, {0, 0, 0, 0}},
      {"0101", {false, true, false, true}, {0, 1, 0, 1}},
      // Only '1' is painted: letters, digits and bytes of a damaged store are not.
      {"0x0y", {false, false, false, false}, {0, 0, 0, 0}},
      {"1x2\xff", {true, false, false, false}, {1, 0, 0, 0}},
      // Shorter than the picture: the tiles without a character are unpainted.
      {"01", {false, true, false, false}, {0, 1, 0, 0}},
      // Longer: the extra characters are dropped, so the next save writes one per tile.
      {"110100", {true, true, false, true}, {1, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(no key)");
    prefs->DeleteKey(keys::GameProgress("JapanHome_1"));
    if (c.stored) prefs->SetString(keys::GameProgress("JapanHome_1"), c.stored);
    Open(Picture(2, 2, [](int x, int y) { return x == y ? A : B; }));
    ASSERT_EQ(board->tiles().all().size(), 4u);
    for (int i = 0; i < 4; ++i) {
      const Tile* t = board->tiles().all()[static_cast<std::size_t>(i)];
      EXPECT_EQ(t->isPainted, c.painted[static_cast<std::size_t>(i)]) << "tile " << i;
      // A painted tile is not there to touch, and its label is off.
      EXPECT_EQ(Names().ElementAt(t->index).activeSelf, !t->isPainted) << "tile " << i;
      const engine::Vec3 centre = board->TilePosition(*t);
      EXPECT_EQ(board->TileUnder({centre.x, centre.y}) == t, !t->isPainted) << "tile " << i;
    }
    EXPECT_EQ(board->tiles().tileStatus(), c.status);
    EXPECT_EQ(board->tiles().painted().size() + board->GetNotPaintedTiles().size(), 4u);
    Leave();
  }
}

TEST_F(BoardTest, APictureAllPaintedAtLoadIsFinishedAsOnItsLastTile) {
  // One more '1' than tiles, and a string far longer than any picture.
  for (const std::string& stored : {std::string("11111"), std::string(1000000, '1')}) {
    SCOPED_TRACE(stored.size());
    prefs->SetString(keys::ItemStatus("JapanHome_1"), "painting");
    prefs->SetString(keys::GameProgress("JapanHome_1"), stored);
    Open(Picture(2, 2, [](int x, int y) { return x == y ? A : B; }));
    EXPECT_EQ(board->tiles().tileStatus().size(), 4u);
    EXPECT_TRUE(board->IsGameComplete());
    EXPECT_EQ(prefs->GetString(keys::ItemStatus("JapanHome_1")), "complete");
    EXPECT_EQ(prefs->GetString(keys::MYWORK_ITEMS), "JapanHome_1");
    Leave();
    prefs->DeleteAll();
  }
}

TEST_F(BoardTest, PicturesOfMoreThanAThousandColoursAreRefused) {
  // The first `n` pixels of a 32 x 32 picture each of its own colour, the rest transparent.
  auto distinct = [](int n) {
    return [n](int x, int y) {
      const int i = y * 32 + x;
      return i < n ? Byte(i % 256, i / 256, 7) : Color::Clear();
    };
  };
  Open(Picture(32, 32, distinct(1000)));
  EXPECT_TRUE(board->loaded());
  EXPECT_EQ(board->tiles().colors().size(), 1000u);
  Leave();
  std::vector<std::string> lines;
  auto guard =
      engine::Log::Listen([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  Open(Picture(32, 32, distinct(1001)));
  EXPECT_FALSE(board->loaded());
  EXPECT_TRUE(board->tiles().empty());
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("more than 1000 colours"), std::string::npos) << lines[0];
}

TEST_F(BoardTest, OwnWorksDropEntriesThatAreNotPlainPictureNames) {
  prefs->SetString(keys::MYWORK_ITEMS, "JapanHome_2|../../etc/passwd|.hidden|a/b|JapanHome_3");
  Open(Picture(2, 2, [](int x, int y) { return x == y ? A : B; }));
  EXPECT_EQ(board->progress().myWorkItem(), (std::vector<std::string>{"JapanHome_2", "JapanHome_3"}));
}

TEST_F(BoardTest, ASixtyFourSquarePictureIsFittedAboveThePalette) {
  Open(Picture(64, 64, [](int x, int) { return x < 32 ? A : B; }));
  EXPECT_FLOAT_EQ(board->fit().boardSize(), 6.4f);
  engine::Vec3 p = board->transform().position();
  EXPECT_NEAR(p.x, -3.2f, 1e-5f);
  EXPECT_NEAR(p.y, -4.2f, 1e-5f);
  EXPECT_EQ(p.z, 0);
  engine::Vec3 corner = board->TilePosition(*TileAt(0, 0));
  EXPECT_NEAR(corner.x, -3.15f, 1e-5f);
  EXPECT_NEAR(corner.y, -4.15f, 1e-5f);

  // Canvas 720 x 1280, palette cells 120 and 120 units over them: avail = 1280 - 120 - 120 = 1040
  // units, taller than the board's 720 across less its margins (4 % of the width each side), so
  // the width decides. The board's centre (world y -1) stands in the middle of the space, 120
  // units above the screen's middle.
  const float aspect = 1080.0f / 1920.0f;
  const float maxSize = 6.4f * 0.5f / (aspect * 0.92f);
  EXPECT_NEAR(board->fit().maxOrthographicSize(), maxSize, 1e-4f);
  const float y = -1 - (240 + 1040 * 0.5f - 640) * 2 * maxSize / 1280;
  EXPECT_NEAR(board->fit().boardCamOriginalPosition().y, y, 1e-4f);
  EXPECT_NEAR(cam->transform().position().y, y, 1e-4f);
  EXPECT_EQ(cam->transform().position().z, -10);
  EXPECT_NEAR(cam->orthographicSize, maxSize, 1e-4f);
  // The desktop zoom is limited to the board's range.
  EXPECT_TRUE(zoom->enabled());
  EXPECT_FLOAT_EQ(zoom->minZoom, 0.8f);
  EXPECT_NEAR(zoom->maxZoom, maxSize, 1e-4f);

  const BottomInfo info = board->GetBottomInfo();
  EXPECT_FLOAT_EQ(info.width, 120);
  EXPECT_FLOAT_EQ(info.cellSize, 120);
  EXPECT_EQ(info.row, 1);
  EXPECT_EQ(info.column, 1);
  EXPECT_EQ(info.numGrids, 2);
}

TEST_F(BoardTest, SelectsTheSmallestNumberStillToPaint) {
  // Numbers 1 .. 4 in pairs of columns, 16 tiles each; everything but number 3 painted.
  prefs->SetString(keys::GameProgress("JapanHome_1"),
                   std::string(32, '1') + std::string(16, '0') + std::string(16, '1'));
  Open(Picture(8, 8, [](int x, int) { return x < 2 ? A : x < 4 ? B : x < 6 ? C : Byte(1, 2, 3); }));
  EXPECT_EQ(board->GetSelectedNumber(), 3);
  EXPECT_EQ(GameState::selectedNumber, 3);
  EXPECT_EQ(board->tiles().GetCompletePainting(), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(board->layers().beingHighlights().size(), 16u);
  ASSERT_EQ(bottom->numButtons.size(), 4u);
  Frame();
  EXPECT_FALSE(bottom->numButtons[0]->gameObject().activeInHierarchy());
  EXPECT_TRUE(bottom->numButtons[2]->gameObject().activeInHierarchy());
}

TEST_F(BoardTest, APictureWithoutTilesHasNoColoursAndIsNeverFinished) {
  std::vector<std::string> lines;
  auto guard = engine::Log::Listen([&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
  Open(Picture(3, 3, [](int x, int) { return x == 1 ? Color::White() : Color::Clear(); }));
  EXPECT_TRUE(board->loaded());
  EXPECT_TRUE(board->tiles().empty());
  EXPECT_TRUE(board->tiles().colors().empty());
  const BottomInfo info = board->GetBottomInfo();
  EXPECT_EQ(info.row, 0);
  EXPECT_EQ(info.numGrids, 0);
  EXPECT_TRUE(bottom->numButtons.empty());
  EXPECT_EQ(board->GetSelectedNumber(), -1);
  Frames(3);
  EXPECT_FALSE(board->IsGameComplete());
  for (const std::string& l : lines) EXPECT_EQ(l.find("image_end_"), std::string::npos) << l;
}

TEST_F(BoardTest, AFinishedPictureShowsItsArtAndCannotBeMovedOrZoomed) {
  engine::GameObject& art = scene.CreateObject("CompleteArt");
  auto& sprite = art.AddComponent<engine::SpriteRenderer>();
  art.SetActive(false);
  BoardLinks links = board->links();
  links.completeArt = art;
  board->Connect(std::move(links));
  prefs->SetString(keys::ItemStatus("JapanHome_1"), "complete");
  auto picture = Picture(64, 64, [](int x, int) { return x < 10 ? A : B; });
  Open(picture);

  EXPECT_TRUE(board->IsGameComplete());
  EXPECT_TRUE(board->tiles().empty());
  EXPECT_EQ(board->tiles().colors(), (std::vector<Color>{A, B}));
  EXPECT_EQ(board->GetSelectedNumber(), -1);
  ASSERT_EQ(bottom->numButtons.size(), 2u);
  Frame();
  for (const engine::Ref<NumberButton>& b : bottom->numButtons)
    EXPECT_FALSE(b->gameObject().activeInHierarchy());
  EXPECT_TRUE(art.activeSelf());
  EXPECT_EQ(sprite.sprite.texture, picture);
  EXPECT_FALSE(board->links().eventHandler->activeSelf());
  EXPECT_FALSE(mainCam->enabled());
  EXPECT_FALSE(zoom->enabled());

  // The sprite is 0.64 units wide; no 120 units of margin here: avail = 1280 - 120; its sides keep
  // 4 % of the width each.
  EXPECT_FLOAT_EQ(board->fit().boardSize(), 0.64f);
  const float aspect = 1080.0f / 1920.0f;
  const float maxSize = 0.64f * 0.5f / (aspect * 0.92f);
  EXPECT_NEAR(board->fit().maxOrthographicSize(), maxSize, 1e-5f);
  // The completion window, shown again over the finished picture, zooms out to twice the fit.
  EXPECT_NEAR(cam->orthographicSize, 2 * maxSize, 1e-5f);
  // Centred in the space over the palette: its centre (world y -0.32) 60 units above the middle.
  EXPECT_NEAR(cam->transform().position().y, -0.32f - (120 + 1160 * 0.5f - 640) * 2 * maxSize / 1280, 1e-5f);
}

TEST_F(BoardTest, APictureThatCannotBeABoardIsRefusedWithOneLine) {
  struct Case {
    const char* what;
    int w, h, gw, gh;
  } cases[] = {
      {"not square", 4, 3, 4, 4},
      {"larger than 256", 257, 257, 257, 257},
      {"gray narrower", 8, 8, 7, 8},
      {"gray lower", 8, 8, 8, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> errors;
    auto guard = engine::Log::Listen([&](engine::LogLevel level, std::string_view l) {
      if (level != engine::LogLevel::Info) errors.emplace_back(l);
    });
    Open(Picture(c.w, c.h, [](int, int) { return A; }), Picture(c.gw, c.gh, [](int, int) { return B; }));
    Frames(2);
    EXPECT_FALSE(board->loaded());
    EXPECT_TRUE(board->tiles().empty());
    EXPECT_EQ(board->layers().objects()[0], nullptr);
    EXPECT_EQ(errors.size(), 1u);
    board->gameObject().SetActive(false);
    board->ResetVariables();
  }
  // The largest picture opens (a diagonal of tiles keeps it quick).
  Open(Picture(256, 256, [](int x, int y) { return x == y ? A : Color::Clear(); }));
  EXPECT_TRUE(board->loaded());
  EXPECT_EQ(board->tiles().all().size(), 256u);
}

TEST_F(BoardTest, LeavingAndOpeningAnotherPictureReusesThePooledTiles) {
  Frame();
  EXPECT_EQ(pool->pooledCount(), 20);
  Open(Picture(5, 5, [](int, int) { return A; }));
  std::set<const Tile*> first(board->tiles().all().begin(), board->tiles().all().end());
  EXPECT_EQ(first.size(), 25u);
  Leave();
  EXPECT_EQ(pool->pooledCount(), 25);
  for (const Tile* t : first) EXPECT_TRUE(t->pooled && t->board == nullptr);

  // More tiles than the pool holds: the pooled ones come back, the rest are new.
  Open(Picture(6, 6, [](int, int) { return B; }));
  int reused = 0;
  for (const Tile* t : board->tiles().all()) reused += first.count(t) ? 1 : 0;
  EXPECT_EQ(reused, 25);
  EXPECT_EQ(board->tiles().all().size(), 36u);
  for (const Tile* t : board->tiles().all()) {
    EXPECT_FALSE(t->isPainted);
    EXPECT_FALSE(t->pooled);
    EXPECT_EQ(t->board, board);
  }

  // Shown again without leaving first: the board is rebuilt, not stacked on the old one.
  const int waiting = pool->pooledCount();
  board->gameObject().SetActive(false);
  Open(Picture(6, 6, [](int, int) { return B; }));
  Frame();
  EXPECT_EQ(pool->pooledCount(), waiting);
  EXPECT_EQ(std::set<const Tile*>(board->tiles().all().begin(), board->tiles().all().end()).size(), 36u);
  EXPECT_EQ(Names().ElementCount(), 36);
  EXPECT_EQ(board->tiles().all().size(), 36u);
}

}  // namespace
}  // namespace game::board_test

namespace game::board_test {
namespace {

// The pointer reaches tiles through the pixel grid: the tile under a point, the highlighted one on
// a shared edge (it stands nearer the camera), none on a painted tile or a pixel without one.
TEST_F(BoardTest, ThePointerFindsTheUnpaintedTileUnderItAndTheHighlightedOneOnAnEdge) {
  // Number 1 (A) at x = 0, number 2 (B) at x = 1; (1, 1) has no tile.
  Open(Picture(2, 2, [](int x, int y) { return x == 1 && y == 1 ? Color::Clear() : (x == 0 ? A : B); }));
  ASSERT_EQ(GameState::selectedNumber, 1);
  // Points in the board's own space, where a tile is 0.1 across.
  auto under = [&](float x, float y) -> Tile* {
    const int index = Names().ElementUnder({x, y});
    return index < 0 ? nullptr : board->tiles().all()[static_cast<std::size_t>(index)];
  };
  struct Case {
    float x, y;
    Tile* expected;
  } cases[] = {{0.05f, 0.05f, TileAt(0, 0)}, {0.15f, 0.05f, TileAt(1, 0)}, {0.1f, 0.05f, TileAt(0, 0)},
               {0.15f, 0.15f, nullptr},      {-0.01f, 0.05f, nullptr},     {0.05f, 0.25f, nullptr}};
  for (const Case& c : cases) EXPECT_EQ(under(c.x, c.y), c.expected) << c.x << ", " << c.y;
  // Through the world as the pointer's raycast gives it.
  const engine::Vec3 centre = board->TilePosition(*TileAt(1, 0));
  EXPECT_EQ(board->TileUnder({centre.x, centre.y}), TileAt(1, 0));

  TileAt(0, 0)->Paint();
  EXPECT_EQ(under(0.05f, 0.05f), nullptr) << "a painted tile is not there to touch";
  EXPECT_EQ(under(0.1f, 0.05f), TileAt(1, 0)) << "on the edge the unpainted neighbour takes the pointer";
}

// Scripts name a tile "Tile_X_Y": only that spelling, and only for pixels with a tile.
TEST_F(BoardTest, TilesAreNamedByTheirPixelOnly) {
  Open(Picture(12, 12, [](int x, int y) { return x == 11 && y == 11 ? Color::Clear() : A; }));
  EXPECT_EQ(Names().FindElement("Tile_10_3"), TileAt(10, 3)->index);
  EXPECT_EQ(Names().ElementAt(TileAt(10, 3)->index).name, "Tile_10_3");
  for (const char* name : {"Tile_11_11", "Tile_12_0", "Tile_010_3", "Tile_+1_3", "Tile_1", "Tile_1_2_3",
                           "Tile__1", "Tile_-1_0", "Tiles_1_1", ""})
    EXPECT_EQ(Names().FindElement(name), -1) << name;
}

}  // namespace
}  // namespace game::board_test
