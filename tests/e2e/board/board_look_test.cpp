// The board as a player sees it, through the real scene: painted areas without seams, the camera
// that keeps the picture in view, and the palette that rests on whole buttons and closes up.

#include <algorithm>
#include <cmath>
#include <utility>

#include "board_scene.h"
#include "engine/render/text_label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/board/board_labels.h"
#include "game/board/palette/bottom_buttons.h"
#include "game/board/palette/number_button.h"

namespace board_e2e {
namespace {

engine::Vec2 Point(const std::string& at) {
  return {std::stof(at), std::stof(at.substr(at.find(' ')))};
}

// Screen pixel (x, y from the top-left) of a read-back screen.
engine::Color PixelAt(const engine::Texture& screen, int x, int y) {
  return screen.GetPixel(x, screen.height() - 1 - y);
}

// A returning player (the tutorial done, the zoom hint dismissed), so nothing covers the board.
class BoardLook : public BoardScene {
 protected:
  void SetUp() override {
    MakeAssets(dir_ / "assets");
    Start();
  }
  void Start(int width = 1080, int height = 1920) {
    app::testing::ReturningPlayer(dataDir());
    {
      auto prefs = engine::Prefs::Open(dataDir() + "/prefs.db");
      prefs->SetInt("lesson", 1);
      prefs->Save();
    }
    BoardScene::Start(width, height);
  }
  // Where the centre of tile (x, y) is drawn, painted or not.
  engine::Vec2 Drawn(int x, int y) { return camera().WorldToScreen(board().TilePosition(TileAt(x, y))); }
};

bool Same(engine::Color a, engine::Color b) {
  return engine::Color::ToByte(a.r) == engine::Color::ToByte(b.r) &&
         engine::Color::ToByte(a.g) == engine::Color::ToByte(b.g) &&
         engine::Color::ToByte(a.b) == engine::Color::ToByte(b.b);
}

// A painted area is one solid colour: no line of paper or tile border between painted tiles, at the
// phone size where most tile edges fall between pixels and some on them.
TEST_F(BoardLook, PaintedAreasAreSolidWithoutSeamsBetweenTiles) {
  Script("open-picture JapanHome 1\ntap BucketButton\ntile 0 0\nwait 3\n");
  ASSERT_TRUE(Painted(15, 15));
  const engine::Vec2 from = Drawn(0, 15), to = Drawn(15, 0);
  auto screen = app().ReadScreen();
  int probed = 0, wrong = 0, firstX = -1, firstY = -1;
  // Every pixel from the centre of the block's top-left tile to that of its bottom-right one: the
  // 15 tile edges across and 15 down inside the red block all lie in it.
  for (int y = static_cast<int>(from.y); y <= static_cast<int>(to.y); ++y)
    for (int x = static_cast<int>(from.x); x <= static_cast<int>(to.x); ++x) {
      ++probed;
      if (!Same(PixelAt(*screen, x, y), RED)) {
        if (wrong++ == 0) firstX = x, firstY = y;
      }
    }
  EXPECT_GT(probed, 400 * 400);
  EXPECT_EQ(wrong, 0) << "first off-colour pixel at " << firstX << ", " << firstY;
}

// At the fitted zoom the unpainted tiles stand apart by a gap of backColor across and down alike:
// every edge between two tiles shows one, and the gaps' widths differ by at most one pixel (where a
// tile spans a fraction of a pixel), on every screen shape.
TEST_F(BoardLook, TheGapsBetweenUnpaintedTilesAreAlikeAcrossAndDown) {
  for (auto [width, height] : {std::pair{540, 960}, {360, 640}, {1080, 1920}, {1440, 1080}, {500, 900}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Start(width, height);
    Script("open-picture JapanHome 1\nwait 0.5\n");
    auto screen = app().ReadScreen();
    const auto pixel = [&](engine::Vec2 p) {
      return PixelAt(*screen, static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    };
    // The green block (number 3, not highlighted): its gray squares alone.
    const engine::Color gray = pixel(Drawn(20, 5));
    // The runs of pixels that are not the gray squares' along a row or a column of pixels from one
    // tile's centre to another's.
    const auto gaps = [&](engine::Vec2 from, engine::Vec2 to) {
      std::vector<int> runs;
      const int x0 = static_cast<int>(from.x), y0 = static_cast<int>(from.y);
      const int dx = static_cast<int>(to.x) - x0, dy = static_cast<int>(to.y) - y0;
      const int steps = std::max(std::abs(dx), std::abs(dy));
      int run = 0;
      for (int i = 0; i <= steps; ++i) {
        const int x = x0 + (dx == 0 ? 0 : (dx > 0 ? i : -i)), y = y0 + (dy == 0 ? 0 : (dy > 0 ? i : -i));
        const bool square = Same(PixelAt(*screen, x, y), gray);
        if (!square) ++run;
        if (square && run > 0) runs.push_back(std::exchange(run, 0));
      }
      return runs;
    };
    const std::vector<int> across = gaps(Drawn(16, 5), Drawn(31, 5)),
                           down = gaps(Drawn(20, 15), Drawn(20, 0));
    ASSERT_EQ(across.size(), 15u) << "an edge across without a gap";
    ASSERT_EQ(down.size(), 15u) << "an edge down without a gap";
    std::vector<int> all = across;
    all.insert(all.end(), down.begin(), down.end());
    const auto [narrowest, widest] = std::minmax_element(all.begin(), all.end());
    EXPECT_GE(*narrowest, 1);
    EXPECT_LE(*widest - *narrowest, 1);
  }
}

// The camera keeps the picture in view: a pan cannot take it off screen, and zooming fully out,
// also after the help's jump, puts it back centred in its space.
TEST_F(BoardLook, TheCameraKeepsThePictureInView) {
  Start(360, 640);
  Script("open-picture JapanHome 1\n");
  const engine::Vec3 fitted = camera().transform().position();
  const float fit = board().fit().maxOrthographicSize();
  EXPECT_EQ(fitted, board().fit().boardCamOriginalPosition());
  const engine::Vec3 corner = board().transform().position();
  const float side = board().fit().boardSize();
  auto inPicture = [&](engine::Vec3 p) {
    return p.x >= corner.x - 1e-4f && p.x <= corner.x + side + 1e-4f && p.y >= corner.y - 1e-4f &&
           p.y <= corner.y + side + 1e-4f;
  };

  // At the fit a drag does not move the picture at all.
  const std::string blue = At(14, 20);
  const engine::Vec2 b = Point(blue);
  Script("drag " + blue + " " + std::to_string(static_cast<int>(b.x) + 150) + " " +
         std::to_string(static_cast<int>(b.y) + 200) + " 0.3\n");
  EXPECT_NEAR(camera().transform().position().x, fitted.x, 1e-4f);
  EXPECT_NEAR(camera().transform().position().y, fitted.y, 1e-4f);

  // Zoomed right in, flung far past every edge: the camera's centre stops on the picture. With blue
  // selected, a drag from the screen's centre pans unless a blue tile lies there; then it starts
  // one tile to the right (never blue: blue columns are three apart).
  Script("tap NumberButton_2\nwheel 180 300 40\n");
  auto start = [&]() -> engine::Vec2 {
    engine::Vec2 centre{180, 300};
    const engine::Vec2 w = camera().ScreenToWorld(centre);
    const int tx = static_cast<int>(std::floor((w.x - corner.x) / game::Tile::size));
    const int ty = static_cast<int>(std::floor((w.y - corner.y) / game::Tile::size));
    const game::Tile* under = board().tiles().TileAt(tx, ty);
    if (under && under->number == 2)
      centre.x += camera().WorldToScreen({game::Tile::size, 0, 0}).x - camera().WorldToScreen({0, 0, 0}).x;
    return centre;
  };
  struct Fling {
    int dx, dy;
  };
  for (const Fling f : {Fling{900, 0}, Fling{-900, 0}, Fling{0, 900}, Fling{0, -900}, Fling{700, -700}}) {
    for (int i = 0; i < 6; ++i) {
      const engine::Vec2 s0 = start();
      const int x0 = static_cast<int>(s0.x), y0 = static_cast<int>(s0.y);
      const int x1 = std::clamp(x0 + f.dx / 6, 1, 358), y1 = std::clamp(y0 + f.dy / 6, 1, 638);
      Script("drag " + std::to_string(x0) + " " + std::to_string(y0) + " " + std::to_string(x1) + " " +
             std::to_string(y1) + " 0.1\n");
    }
    const engine::Vec3 at = camera().transform().position();
    EXPECT_TRUE(inPicture(at)) << f.dx << ", " << f.dy << ": the camera's centre left the picture at " << at.x
                               << ", " << at.y;
  }
  int painted = 0;
  for (const game::Tile* t : board().tiles().all()) painted += t->isPainted;
  EXPECT_EQ(painted, 0) << "a pan painted";

  // The help's jump lands on its tile; zooming fully out from there centres the picture again.
  Script("tap HelpButton\nwait 0.5\n");
  EXPECT_FLOAT_EQ(camera().orthographicSize, 0.9f);
  const engine::Vec3 jumped = camera().transform().position();
  bool onTile = false;
  for (const game::Tile* t : board().tiles().all()) {
    const engine::Vec3 p = board().TilePosition(*t);
    onTile |= !t->isPainted && std::abs(p.x - jumped.x) < 1e-3f && std::abs(p.y - jumped.y) < 1e-3f;
  }
  EXPECT_TRUE(onTile) << "the help's jump was pulled off its tile";
  Script("wheel 180 320 -60\nframes 1\n");
  EXPECT_FLOAT_EQ(camera().orthographicSize, fit);
  EXPECT_NEAR(camera().transform().position().x, fitted.x, 1e-4f);
  EXPECT_NEAR(camera().transform().position().y, fitted.y, 1e-4f);
}

// The palette at phone size rests on whole buttons after a fling and closes up when a number is
// finished: no half buttons at the strip's edges and no empty slot.
TEST_F(BoardLook, ThePaletteRestsOnWholeButtonsAndClosesUpAfterAFinishedNumber) {
  Script("open-picture JapanHome 2\n");
  game::BottomButtons& bar = *board().links().bottomButtons;
  engine::ScrollRect& scroll = *bar.scrollRect;
  const float cell = engine::RectTransform::Of(*bar.numButtons[0]->myGrid).rect().width;
  // Eight colours, six in view: three rests, one button apart.
  EXPECT_EQ(bar.CellsOnBar(), 8);
  Script("drag 900 1660 100 1660 0.1\nwait 2\n");
  EXPECT_NEAR(scroll.content->anchoredPosition().x, -2 * cell, 0.02f) << "the last rest: buttons 3 to 8";
  auto left = [&](int number) {
    return engine::RectTransform::Of(*bar.numButtons[static_cast<std::size_t>(number - 1)]->myGrid)
        .VisibleScreenRect();
  };
  EXPECT_NEAR(left(3).x, 0, 0.5f);
  EXPECT_NEAR(left(3).width, 180, 0.5f) << "a whole button at the left edge";
  EXPECT_NEAR(left(8).xMax(), 1080, 0.5f) << "a whole button at the right edge";

  // Number 4 finished with the bucket: its cell flies off, 5 .. 8 close up, the row is 7 long and
  // the view steps back to its new last rest.
  Script("tap NumberButton_4\ntap BucketButton\ntile 12 0\nwait 3\n");
  EXPECT_EQ(board().GetCountNotPaintedTiles(4), 0);
  EXPECT_EQ(bar.CellsOnBar(), 7);
  EXPECT_NEAR(scroll.content->anchoredPosition().x, -1 * cell, 0.02f);
  EXPECT_NEAR(left(2).x, 0, 0.5f);
  EXPECT_NEAR(left(3).xMax(), left(5).x, 0.5f) << "no slot left where 4 was";
  EXPECT_NEAR(left(8).xMax(), 1080, 0.5f);
}

// The top bar and the booster strip are solid: at the fit the board lies between them, and zoomed
// in, the tiles that slide under them neither show through nor take taps there.
TEST_F(BoardLook, TheBarsAreSolidAndTheFittedBoardLiesBetweenThem) {
  Script("open-picture JapanHome 1\n");
  auto screenRect = [&](const char* path) {
    return engine::RectTransform::Of(*scene().FindByPath(path)).ScreenRect();
  };
  const engine::Rect bar = screenRect("/BoardScreen/BoardCanvas/SafeArea/Column/TopBar");
  const engine::Rect strip = screenRect("/BoardScreen/BoardCanvas/SafeArea/Column/BoosterBar");
  const engine::Rect boosters = screenRect("/BoardScreen/BoardCanvas/SafeArea/Column/Boosters");
  EXPECT_LE(strip.y, boosters.y);
  EXPECT_GE(strip.yMax(), boosters.yMax());
  // The picture's top and bottom rows, drawn half a tile beyond their centres.
  const float half = (Drawn(0, 0).y - Drawn(0, 1).y) * 0.5f;
  EXPECT_GE(Drawn(0, 31).y - half, bar.yMax() - 0.5f) << "the top row runs under the top bar";
  EXPECT_LE(Drawn(0, 0).y + half, strip.y + 0.5f) << "the bottom row runs under the booster strip";

  Script("wheel 540 900 5\nframes 1\n");
  // Tiles now lie under both bars; a spot of each bar away from its controls shows only the bar.
  const engine::Vec2 onStrip{60, strip.center().y}, onBar{1050, bar.y + bar.height * 0.7f};
  for (const engine::Vec2 spot : {onStrip, onBar}) {
    const engine::Vec2 world = camera().ScreenToWorld(spot);
    const engine::Vec3 corner = board().transform().position();
    ASSERT_NE(board().tiles().TileAt(static_cast<int>((world.x - corner.x) / game::Tile::size),
                                     static_cast<int>((world.y - corner.y) / game::Tile::size)),
              nullptr)
        << "no tile under " << spot.x << ", " << spot.y;
  }
  auto screen = app().ReadScreen();
  for (const engine::Vec2 spot : {onStrip, onBar})
    EXPECT_TRUE(Same(PixelAt(*screen, static_cast<int>(spot.x), static_cast<int>(spot.y)),
                     engine::Color::FromBytes(247, 243, 251)))
        << spot.x << ", " << spot.y;
  Script("tap-at " + std::to_string(static_cast<int>(onStrip.x)) + " " +
         std::to_string(static_cast<int>(onStrip.y)) + "\ntap-at " +
         std::to_string(static_cast<int>(onBar.x)) + " " + std::to_string(static_cast<int>(onBar.y)) +
         "\nexpect-count painted 0\n");
}

// Numbers are sized to their tile: a digit stands about 55 % of the tile high on screen, and a
// long number is drawn smaller so that it keeps inside its tile.
TEST_F(BoardLook, NumbersStandAboutHalfTheirTileHighAndKeepInsideIt) {
  // Twelve colours in columns: numbers 10 to 12 have two digits.
  WritePicture(dir_ / "assets/pictures/JapanHome", "8",
               {12, 12, [](int x, int) { return engine::Color::FromBytes(20 + x * 18, 200 - x * 12, 90); }});
  Start(360, 640);
  Script("open-picture JapanHome 8\nwheel 180 300 40\nframes 1\n");
  ASSERT_TRUE(board().layers().labelsVisible()) << "labels show fully zoomed in";
  for (const game::Tile* t : board().tiles().all()) {
    const engine::Rect ink = board().layers().labels()->LabelRect(t->number);
    EXPECT_LE(ink.width, 0.086f + 1e-4f) << t->number;
    if (t->number < 10) {
      EXPECT_NEAR(ink.height / game::Tile::size, 0.55f, 0.04f) << t->number;
    }
  }
  // On screen: the ink of a one-digit label against its tile's height, in pixels.
  auto screen = app().ReadScreen();
  const engine::Vec2 centre = Drawn(6, 6), below = Drawn(6, 5);
  const float tilePixels = below.y - centre.y;
  int top = -1, bottom = -1;
  for (int y = static_cast<int>(centre.y - tilePixels / 2) + 1;
       y < static_cast<int>(centre.y + tilePixels / 2); ++y)
    for (int x = static_cast<int>(centre.x - tilePixels / 3); x < static_cast<int>(centre.x + tilePixels / 3);
         ++x) {
      const engine::Color c = PixelAt(*screen, x, y);
      if (c.r + c.g + c.b < 1.2f) {
        if (top < 0) top = y;
        bottom = y;
      }
    }
  ASSERT_GE(top, 0) << "no label ink on tile (6, 6)";
  EXPECT_NEAR((bottom - top + 1) / tilePixels, 0.55f, 0.06f)
      << "label " << bottom - top + 1 << " px on a " << tilePixels << " px tile";
}

// Rewards are seen where they happen: gold paid on the board flies to a gold display that shows
// for the moment, a booster grant swells its count, and the unlock window without a video says so.
TEST_F(BoardLook, RewardsOnTheBoardAreSeen) {
  Start(360, 640);
  Script("set-pref Gold int 100\nopen-picture JapanHome 1\nexpect GoldView inactive\n");
  // The break-time notice pays 5 gold at the end of its countdown.
  Script("wait 185.3\nexpect-pref Gold 105\nexpect GoldView active\nexpect FlyingCoin active\n");
  Script("wait 0.5\nexpect FlyingCoin inactive\nexpect GoldView/Text text \"105\"\n");
  engine::GameObject& amount = *scene().FindByPath("/Wallet/GoldView/Text");
  Script("wait 1.6\nexpect GoldView inactive\nexpect BoardScreen active\n");
  EXPECT_FLOAT_EQ(amount.transform().localScale().x, 1) << "the amount settled back";

  // Six buckets bought for 90 gold: the bucket's count swells as they arrive.
  // The notice ended in an interstitial; the back key closes it.
  Script("key back\nexpect Interstitial inactive\nexpect BoardScreen active\n");
  Script("open-window reward bucket\nwait 0.4\ntap RewardWindow/BuyRow_2/GoldButton\nframes 1\n");
  Script("expect BucketButton/Count text \"11\"\n");
  engine::GameObject& count =
      *scene().FindByPath("/BoardScreen/BoardCanvas/SafeArea/Column/Boosters/BucketButton/Count/Text");
  EXPECT_GT(count.transform().localScale().x, 1.2f);
  Script("wait 0.5\n");
  EXPECT_FLOAT_EQ(count.transform().localScale().x, 1);

  // No video ready: the unlock button tells the player instead of doing nothing.
  Script(
      "ads nofill\nopen-window unlock JapanHome 7\nwait 0.4\ntap UnlockButton\nframes 8\n"
      "expect Toast/Text text \"Ad is not available at the moment\"\nexpect UnlockGoldLeveWindow active\n");
}

// A landscape screen is laid out for itself: the board takes the free width, the palette is a
// column at the right edge paged up and down, the boosters stand beside it; turning the screen
// moves the palette back under the board without losing a painted tile or the selection.
TEST_F(BoardLook, ALandscapeScreenGivesTheBoardTheWidthAndThePaletteTheSide) {
  Start(1440, 1080);
  Script("open-picture JapanHome 2\ntap NumberButton_3\ntile 8 3\n");
  auto screenRect = [&](engine::GameObject& o) { return engine::RectTransform::Of(o).VisibleScreenRect(); };
  game::BottomButtons& bar = *board().links().bottomButtons;
  auto cell = [&](int n) { return screenRect(*bar.numButtons[static_cast<std::size_t>(n - 1)]->myGrid); };
  EXPECT_TRUE(bar.vertical());
  EXPECT_NEAR(cell(1).x, cell(2).x, 0.5f) << "one column";
  EXPECT_NEAR(cell(1).yMax(), cell(2).y, 0.5f) << "number 2 right under number 1";
  EXPECT_NEAR(cell(1).xMax(), 1440, 0.5f) << "at the right edge";
  const engine::Rect boosters =
      screenRect(*scene().FindByPath("/BoardScreen/BoardCanvas/SafeArea/Column/Boosters"));
  EXPECT_LE(boosters.xMax(), cell(1).x + 0.5f) << "the boosters beside the palette";
  // The board: as wide as the space left of them allows, and nothing of it under them.
  const float half = (Drawn(1, 0).x - Drawn(0, 0).x) * 0.5f;
  const float left = Drawn(0, 0).x - half, right = Drawn(31, 0).x + half;
  EXPECT_GT(right - left, 1440 * 0.5f);
  const engine::Rect side =
      engine::RectTransform::Of(*scene().FindByPath("/BoardScreen/BoardCanvas/SafeArea/Column/BoosterBar"))
          .ScreenRect();
  EXPECT_LE(right, side.x + 0.5f) << "the board runs under the boosters' strip";

  // Eight colours, six in the column: a fling up shows the last two, resting on whole cells.
  const engine::Rect first = cell(1);
  Script("drag " + std::to_string(static_cast<int>(first.center().x)) + " 900 " +
         std::to_string(static_cast<int>(first.center().x)) + " 150 0.1\nwait 2\n");
  EXPECT_NEAR(cell(8).yMax(), first.y + 6 * first.height, 0.5f);
  EXPECT_NEAR(cell(3).y, first.y, 0.5f) << "number 3 at the top";

  // Turned to portrait and back: the row and the column in turn, the painted tile and the
  // selection kept.
  Script("resize 1080x1920\nframes 2\nexpect-count painted 1\n");
  EXPECT_FALSE(bar.vertical());
  EXPECT_NEAR(cell(1).yMax(), cell(2).yMax(), 0.5f) << "one row";
  EXPECT_EQ(game::GameState::selectedNumber, 3);
  Script("resize 1440x1080\nframes 2\nexpect-count painted 1\n");
  EXPECT_TRUE(bar.vertical());
  EXPECT_EQ(game::GameState::selectedNumber, 3);
  EXPECT_EQ(bar.numButtons[2]->valueSlider, 1) << "number 3's bar keeps its painted tile";
}

}  // namespace
}  // namespace board_e2e
