#include "game/shell/snap_scroll_rect.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/board/palette/palette_scene.h"

namespace game::palette_test {
namespace {

TEST(SnapScrollPoints, SpreadPagesFromZeroToOne) {
  struct Case {
    int screens;
    std::vector<float> points;
  } cases[] = {{3, {0, 0.5f, 1}}, {1, {0}}, {0, {}}, {5, {0, 0.25f, 0.5f, 0.75f, 1}}, {-2, {}}};
  engine::Scene scene;
  auto& snap = scene.CreateObject("Pages").AddComponent<SnapScrollRect>();
  for (const Case& c : cases) {
    snap.InitPoints(c.screens);
    ASSERT_EQ(snap.points.size(), c.points.size()) << c.screens;
    for (std::size_t i = 0; i < c.points.size(); ++i)
      EXPECT_FLOAT_EQ(snap.points[i], c.points[i]) << c.screens;
  }
}

TEST(SnapScrollPoints, NearestPointAndTheFirstWinsATie) {
  const std::vector<float> three{0, 0.5f, 1};
  struct Case {
    float position;
    int page;
  } cases[] = {{0.3f, 1}, {0.2f, 0}, {0.25f, 0}, {0.75f, 1}, {-0.4f, 0}, {1.3f, 2}};
  for (const Case& c : cases) EXPECT_EQ(SnapScrollRect::FindNearest(c.position, three), c.page) << c.position;
  EXPECT_EQ(SnapScrollRect::FindNearest(0.7f, {}), 0);
}

// The palette's own scroll view, eight cells wide with six on screen, made into three pages
// (0, 0.5 and 1: the view scrolls by one cell per page). A small screen keeps the many frames
// cheap; one pixel is 4/3 canvas units.
struct SnapScrollTest : PaletteScene {
  SnapScrollTest() : PaletteScene(540, 960) {
    Load(Colours(8));
    snap().InitPoints(3);
    snap().onPageChanged.AddListener([this](int page) { pagesRaised.push_back(page); });
  }
  float Position() { return scroll().horizontalNormalizedPosition(); }

  // A finger that drags the view left until it shows `position`, stops, and lifts.
  void SlowDragTo(float position) {
    int x = 350;
    Script("press 350 925\n");
    while (Position() < position && x > 50) {
      --x;
      Script("move " + std::to_string(x) + " 925\n");
    }
    Script("frames 20\n");
    releasedAt = Position();
    Script("release " + std::to_string(x) + " 925\n");
  }

  std::vector<int> pagesRaised;
  float releasedAt = 0;
};

TEST_F(SnapScrollTest, ASlowReleaseGlidesToTheNearestPage) {
  struct Case {
    float releaseAt;
    int page;
  } cases[] = {{0.3f, 1}, {0.2f, 0}, {0.8f, 2}};
  for (const Case& c : cases) {
    snap().SetPage(0);
    SlowDragTo(c.releaseAt);
    EXPECT_NEAR(releasedAt, c.releaseAt, 0.02f);
    EXPECT_TRUE(snap().lerp);
    Script("wait 2\n");
    EXPECT_EQ(snap().index, c.page) << c.releaseAt;
    // On the page point itself: a glide does not stall a fraction of a unit short of it.
    EXPECT_NEAR(Position(), snap().points[static_cast<std::size_t>(c.page)], 1e-4f) << c.releaseAt;
    EXPECT_FALSE(snap().lerp) << "the glide ends on the page";
    EXPECT_EQ(pagesRaised.back(), c.page);
  }
  // Exactly between two pages the first one wins.
  scroll().SetHorizontalNormalizedPosition(0.25f);
  snap().OnEndDrag({});
  EXPECT_EQ(snap().index, 0);
}

TEST_F(SnapScrollTest, AFlingJumpsSevenPagesAndStopsAtTheEnds) {
  Script("drag 400 925 100 925 0.1\n");
  EXPECT_EQ(snap().index, 2);
  Script("wait 2\n");
  EXPECT_NEAR(Position(), 1, 0.01f);
  Script("drag 100 925 400 925 0.1\n");
  EXPECT_EQ(snap().index, 0);
  Script("wait 2\n");
  EXPECT_NEAR(Position(), 0, 0.01f);
}

TEST_F(SnapScrollTest, TheFingerAlwaysWinsOverTheGlide) {
  snap().MoveToPage(2);
  Script("frames 5\npress 300 925\nmove 290 925\nmove 280 925\nmove 300 925\n");
  EXPECT_FALSE(snap().lerp);
  float held = Position();
  Script("frames 10\n");
  EXPECT_FLOAT_EQ(Position(), held) << "no glide under a held finger";
  Script("release 300 925\nwait 2\n");
  EXPECT_FALSE(snap().lerp);
}

TEST_F(SnapScrollTest, SetPageShowsAClampedPageAtOnce) {
  snap().SetPage(5);
  EXPECT_EQ(snap().index, 2);
  EXPECT_NEAR(Position(), 1, 0.001f);
  EXPECT_FALSE(snap().lerp);
  snap().SetPage(-3);
  EXPECT_EQ(snap().index, 0);
  EXPECT_NEAR(Position(), 0, 0.001f);
  EXPECT_EQ(pagesRaised, (std::vector<int>{2, 0}));

  // Without pages nothing moves and nothing is raised.
  snap().SetPage(1);
  snap().InitPoints(0);
  float before = Position();
  snap().SetPage(0);
  snap().MoveToPage(1);
  Script("frames 10\n");
  EXPECT_EQ(Position(), before);
  EXPECT_EQ(pagesRaised.size(), 3u);
}

TEST_F(SnapScrollTest, IndicatorsTitleAndScaleFollowThePage) {
  engine::GameObject& holder = scene().CreateObject("Indicators", &canvasRect->gameObject());
  for (int i = 0; i < 3; ++i)
    snap().indicators.emplace_back(&scene().CreateObject("Dot_" + std::to_string(i), &holder));
  engine::GameObject& titleObject = scene().CreateObject("Title", &holder);
  snap().tabName = titleObject.AddComponent<engine::Text>();
  snap().tabNamePrefix = "Page ";
  snap().scaleItem.enabled = true;

  snap().SetPage(1);
  engine::GameObject& content = scroll().content->gameObject();
  for (int i = 0; i < content.childCount(); ++i)
    EXPECT_FLOAT_EQ(content.GetChild(i)->transform().localScale().x, i == 1 ? 1.2f : 1.0f) << i;

  snap().MoveToPage(2);
  EXPECT_EQ(snap().tabName->text, "Page 3");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(snap().indicators[i]->activeSelf(), i == 2) << i;
  Script("wait 0.4\n");
  for (int i = 0; i < content.childCount(); ++i)
    EXPECT_NEAR(content.GetChild(i)->transform().localScale().x, i == 2 ? 1.2f : 1.0f, 0.001f) << i;
}

// The palette as the board loads it: one page per cell that can stand first in the strip, so
// every page rests on whole buttons.
TEST_F(PaletteScene, ALongPaletteFlingsSevenCellPagesOnAndRestsOnWholeButtons) {
  Load(Colours(20));
  ASSERT_EQ(snap().screens, 15);
  EXPECT_EQ(snap().index, 0);
  const float cell = engine::RectTransform::Of(*Button(1).myGrid).rect().width;
  Script("drag 800 1850 200 1850 0.1\nwait 2\n");
  EXPECT_EQ(snap().index, 7);
  EXPECT_FALSE(snap().lerp);
  // Exactly seven cells along: the strip starts on a button's edge, not inside one.
  EXPECT_NEAR(scroll().content->anchoredPosition().x, -7 * cell, 0.02f);
  EXPECT_NEAR(ScreenRect(Button(8).gameObject()).x, 0, 0.5f);
  // A slow release between two pages settles on the nearer one, on its point and not short of it.
  Script("drag 500 1850 420 1850 1\nwait 3\n");
  EXPECT_EQ(snap().index, 7);
  EXPECT_NEAR(scroll().content->anchoredPosition().x, -7 * cell, 0.02f);
  Script("drag 500 1850 380 1850 1\nwait 3\n");
  EXPECT_EQ(snap().index, 8);
  EXPECT_NEAR(scroll().content->anchoredPosition().x, -8 * cell, 0.02f);
  // The row moved: the first cells are gone from the strip, later ones came in.
  EXPECT_EQ(ScreenRect(Button(1).gameObject()).width, 0);
  EXPECT_GT(ScreenRect(Button(10).gameObject()).width, 0);
  Script("tap NumberButton_10\n");
  EXPECT_EQ(GameState::selectedNumber, 10);
}

}  // namespace
}  // namespace game::palette_test
