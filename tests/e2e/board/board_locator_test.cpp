// The remaining-cells locator through the real scene: with few tiles of the selected number left
// and some off screen, arrows at the edge of the board's part of the screen point to each cluster
// with its count, and a tap glides the camera to the cluster; with few tiles left in the whole
// picture, the palette buttons of the numbers still to paint pulse.

#include "board_scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/board/camera_zoom.h"
#include "game/board/palette/bottom_buttons.h"
#include "game/board/palette/number_button.h"
#include "support/scene_lookup.h"

namespace board_e2e {
namespace {

// Tile index of picture pixel (x, y) of the stripes for x < 30 (tile order: x outer, y inner).
int Index(int x, int y) {
  return x * 32 + y;
}

class Locator : public BoardScene {
 protected:
  void SetUp() override {
    MakeAssets(dir_ / "assets");
    app::testing::ReturningPlayer(dataDir());
    Start(360, 640);
  }
  engine::Rect ScreenRectOf(const std::string& path) {
    engine::GameObject* object = scene().FindByPath(path);
    EXPECT_TRUE(object) << path;
    return object ? engine::RectTransform::Of(*object).ScreenRect() : engine::Rect{};
  }
  // Where the board is seen, in screen pixels: under the top bar, and above the booster strip or,
  // in landscape, left of it (the palette stands beyond it).
  engine::Rect VisibleBoard() {
    const std::string column = "/BoardScreen/BoardCanvas/SafeArea/Column/";
    const engine::Rect top = ScreenRectOf(column + "TopBar"), strip = ScreenRectOf(column + "BoosterBar");
    const engine::Rect all = ScreenRectOf(column.substr(0, column.size() - 1));
    const float bottom = board().fit().paletteAtSide() ? all.yMax() : strip.y;
    const float right = board().fit().paletteAtSide() ? strip.x : all.xMax();
    return {all.x, top.yMax(), right - all.x, bottom - top.yMax()};
  }
  // Everything painted but these tiles.
  void OpenWithLeft(std::initializer_list<std::pair<int, int>> left) {
    std::string progress(STRIPES_TILES, '1');
    for (auto [x, y] : left) progress[static_cast<std::size_t>(Index(x, y))] = '0';
    Script("set-pref item_status_JapanHome_1 string painting\nset-pref game_progress_JapanHome_1 string " +
           progress + "\nopen-picture JapanHome 1\n");
  }
  std::vector<std::string> ActiveArrows() {
    std::vector<std::string> counts;
    for (int i = 0; i < 8; ++i) {
      const std::string arrow =
          "/BoardScreen/BoardCanvas/SafeArea/Column/Locator/LocatorArrow_" + std::to_string(i);
      if (test_support::ObjectAt(scene(), arrow).activeInHierarchy())
        counts.push_back(test_support::ComponentAt<engine::Text>(scene(), arrow + "/Badge/Count").text);
    }
    return counts;
  }
  float Scale(int number) {
    return board()
        .links()
        .bottomButtons->numButtons[static_cast<std::size_t>(number - 1)]
        ->transform()
        .localScale()
        .x;
  }
};

TEST_F(Locator, ArrowsPointToTheOffScreenClustersAndATapGlidesToOne) {
  // Blue (2) has five tiles left: two at the top left, one at each other corner of its half; red
  // (1) one, in the middle. Zoomed in on the middle, every blue one is off screen.
  OpenWithLeft({{2, 30}, {2, 29}, {29, 30}, {2, 16}, {29, 16}, {15, 20}});
  Script("tap NumberButton_2\nwheel 180 330 6\nwheel 180 330 6\nframes 2\n");
  std::vector<std::string> counts = ActiveArrows();
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ(counts, (std::vector<std::string>{"1", "1", "1", "2"}));

  // The arrow of the pair: afterwards its nearer tile lies on screen, and one arrow fewer shows.
  int pair = -1;
  for (int i = 0; i < 4; ++i)
    if (ActiveArrows()[static_cast<std::size_t>(i)] == "2") pair = i;
  ASSERT_GE(pair, 0);
  Script("tap LocatorArrow_" + std::to_string(pair) + "\nwait 0.5\n");
  app::ObjectLookup lookup(scene());
  std::string error;
  EXPECT_TRUE(lookup.TapPoint(TileTarget(2, 29), error) || lookup.TapPoint(TileTarget(2, 30), error))
      << error;
  EXPECT_EQ(ActiveArrows().size(), 3u);

  // Back to the fitted view, where the whole picture is in sight: no arrows.
  camera().orthographicSize = board().fit().maxOrthographicSize();
  board().links().cameraZoom->zoom = board().fit().maxOrthographicSize();
  camera().transform().SetPosition(board().fit().boardCamOriginalPosition());
  Script("frames 2\n");
  EXPECT_TRUE(ActiveArrows().empty());
}

// In portrait and landscape, fitted and zoomed in: an arrow shows only for tiles outside the part of
// the screen where the board is seen, stands inside that part at its edge, and the counts add up to
// the tiles outside.
TEST_F(Locator, ArrowsShowOnlyForTilesOutOfSightAndStandAtTheEdgeOfTheBoardsPart) {
  const std::vector<std::pair<int, int>> blue = {{2, 30}, {29, 30}, {2, 16}, {29, 16}, {17, 23}, {14, 20}};
  struct Case {
    int width, height, wheelSteps;
  };
  for (const Case c : {Case{360, 640, 0}, Case{360, 640, 6}, Case{640, 360, 0}, Case{640, 360, 3}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " wheel " +
                 std::to_string(c.wheelSteps));
    Start(c.width, c.height);
    std::string progress(STRIPES_TILES, '1');
    for (auto [x, y] : blue) progress[static_cast<std::size_t>(Index(x, y))] = '0';
    Script("set-pref game_progress_JapanHome_1 string " + progress +
           "\nset-pref item_status_JapanHome_1 string painting\nopen-picture JapanHome 1\nwait 1\n"
           "tap NumberButton_2\n");
    const engine::Rect area = VisibleBoard();
    // Toward a point high in the board's part: tiles of the upper half come to its lower part.
    if (c.wheelSteps > 0) {
      Script("wheel " + std::to_string(static_cast<int>(area.center().x)) + " " +
             std::to_string(static_cast<int>(area.y + area.height / 4)) + " " + std::to_string(c.wheelSteps) +
             "\n");
    }
    Script("frames 2\n");
    int outside = 0;
    for (auto [x, y] : blue)
      outside += !area.Contains(camera().WorldToScreen(board().TilePosition(TileAt(x, y))));
    if (c.wheelSteps > 0) {
      EXPECT_GT(outside, 0) << "the zoom leaves every tile in sight";
    }
    int counted = 0;
    for (int i = 0; i < 8; ++i) {
      engine::GameObject* arrow = scene().FindByPath(
          "/BoardScreen/BoardCanvas/SafeArea/Column/Locator/LocatorArrow_" + std::to_string(i));
      if (!arrow || !arrow->activeInHierarchy()) continue;
      counted +=
          std::stoi(test_support::ComponentAt<engine::Text>(scene(), arrow->Path() + "/Badge/Count").text);
      const engine::Vec2 at = engine::RectTransform::Of(*arrow).ScreenRect().center();
      EXPECT_TRUE(area.Contains(at)) << "arrow " << i << " at " << at.x << ", " << at.y;
      const float edge = std::min({at.x - area.x, area.xMax() - at.x, at.y - area.y, area.yMax() - at.y});
      // Its centre a fixed inset (60 canvas units) from the edge.
      EXPECT_LT(edge, 62 * static_cast<float>(c.height) / 1280) << "arrow " << i;
    }
    EXPECT_EQ(counted, outside);
    for (auto [x, y] : blue) {
      auto p = camera().WorldToScreen(board().TilePosition(TileAt(x, y)));
      std::cerr << x << "," << y << " -> " << p.x << "," << p.y << "\n";
    }
    std::cerr << "area " << area.x << " " << area.y << " " << area.width << " " << area.height << " outside "
              << outside << "\n";
  }
}

TEST_F(Locator, TheButtonsOfTheLastNumbersPulseOnceTenOrFewerTilesAreLeft) {
  // Eleven left: no pulse; painting one leaves ten: red (1) and blue (2) pulse.
  OpenWithLeft({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {2, 16}, {2, 17}});
  Script("wait 0.2\n");
  EXPECT_FLOAT_EQ(Scale(1), 1);
  Script("tile 0 0\n");
  float most1 = 1, most2 = 1;
  for (int f = 0; f < 40; ++f) {
    Script("frames 1\n");
    most1 = std::max(most1, Scale(1));
    most2 = std::max(most2, Scale(2));
  }
  EXPECT_GT(most1, 1.05f);
  EXPECT_GT(most2, 1.05f);
  // Blue finished: its button stops (it flies off the bar), red goes on.
  Script("tap NumberButton_2\ntile 2 16\ntile 2 17\nframes 2\n");
  EXPECT_FLOAT_EQ(Scale(2), 1);
}

}  // namespace
}  // namespace board_e2e
