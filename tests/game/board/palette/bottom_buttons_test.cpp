#include "game/board/palette/bottom_buttons.h"

#include <cmath>
#include <cstdint>
#include <span>

#include "engine/image/image_codec.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/board/palette/palette_scene.h"

namespace game::palette_test {
namespace {

using BottomButtonsTest = PaletteScene;

engine::GameObject& FrameObject(BottomButtons& bar) {
  return bar.selectionTr->gameObject();
}

TEST_F(BottomButtonsTest, EightColoursGiveEightCellsOfOneButtonSixOnScreen) {
  Load(Colours(8));
  ASSERT_EQ(bar().numButtons.size(), 8u);
  const float cellPixels = 1080.0f / 6;
  for (int n = 1; n <= 8; ++n) {
    NumberButton& button = Button(n);
    EXPECT_EQ(button.number, n);
    EXPECT_EQ(button.gameObject().name(), "NumberButton_" + std::to_string(n));
    EXPECT_EQ(button.numberText->text, std::to_string(n));
    EXPECT_EQ(button.myGrid, button.gameObject().parent());
    EXPECT_EQ(button.myGrid->childCount(), 1) << n;
    engine::Rect r = engine::RectTransform::Of(*button.myGrid).ScreenRect();
    EXPECT_NEAR(r.x, cellPixels * static_cast<float>(n - 1), 0.5f) << n;
    EXPECT_NEAR(r.width, cellPixels, 0.5f) << n;
    // The strip shows six cells; the rest wait behind its right edge.
    EXPECT_EQ(ScreenRect(button.gameObject()).width > 0, n <= 6) << n;
  }
  EXPECT_NEAR(engine::RectTransform::Of(scroll().gameObject()).ScreenRect().width, 1080, 0.5f);
  Script("tap NumberButton_6\n");
  EXPECT_EQ(GameState::selectedNumber, 6);
  EXPECT_NE(app_.Run("tap NumberButton_7\n", dir_.path()), 0);
}

TEST_F(BottomButtonsTest, OnlyTheCellsInViewAreActiveHoweverManyColoursThePictureHas) {
  Load(Colours(1000));
  engine::GameObject& content = scroll().content->gameObject();
  auto activeCells = [&] {
    int n = 0;
    for (int i = 0; i < content.childCount(); ++i) n += content.GetChild(i)->activeSelf();
    return n;
  };
  EXPECT_EQ(content.childCount(), 1000);
  EXPECT_LE(activeCells(), BottomButtons::VISIBLE_CELLS + 2 * BottomButtons::CULL_MARGIN);
  EXPECT_TRUE(Button(6).gameObject().activeInHierarchy());
  EXPECT_FALSE(Button(20).gameObject().activeInHierarchy());

  // Scrolled far along: the cells now in view come up, the ones left behind go.
  const float cell = engine::RectTransform::Of(*Button(1).myGrid).rect().width;
  scroll().content->SetAnchoredPosition({-cell * 500, scroll().content->anchoredPosition().y});
  Frames(1);
  EXPECT_TRUE(Button(501).gameObject().activeInHierarchy());
  EXPECT_TRUE(Button(506).gameObject().activeInHierarchy());
  EXPECT_FALSE(Button(6).gameObject().activeInHierarchy());
  EXPECT_LE(activeCells(), BottomButtons::VISIBLE_CELLS + 2 * BottomButtons::CULL_MARGIN);
}

TEST_F(BottomButtonsTest, NumberTextAndFrameTakeTheSideOfTheLuma) {
  struct Case {
    engine::Color color;
    bool dark;
  } cases[] = {
      {YELLOW, false},
      {NAVY, true},
      {{0.5f, 0.5f, 0.5f, 1}, false},  // luma exactly 0.5 is light
      {{0.49f, 0.49f, 0.49f, 1}, true},
      {{0, 0.9f, 0, 1}, false},  // green weighs most: luma 0.53
      {{0, 0.85f, 0, 1}, true},  // 0.499
  };
  std::vector<engine::Color> colors;
  for (const Case& c : cases) colors.push_back(c.color);
  Load(colors);

  for (int n = 1; n <= static_cast<int>(colors.size()); ++n) {
    const Case& c = cases[n - 1];
    Script("tap NumberButton_" + std::to_string(n) + "\n");
    NumberButton& button = Button(n);
    EXPECT_EQ(button.numberText->color, c.dark ? engine::Color::White() : engine::Color::Black()) << n;
    EXPECT_EQ(GameState::selectedNumber, n);
    EXPECT_EQ(GameState::selectedColor, c.color);
    engine::GameObject& frame = FrameObject(bar());
    EXPECT_EQ(frame.parent(), &button.gameObject()) << n;
    EXPECT_TRUE(frame.activeInHierarchy());
    EXPECT_EQ(bar().selectionTr->color, c.dark ? bar().selectionWhiteColor : bar().selectionBlackColor) << n;
    // Centred on the button it marks.
    engine::Rect f = ScreenRect(frame), b = ScreenRect(button.gameObject());
    EXPECT_NEAR(f.center().x, b.center().x, 0.5f);
    EXPECT_NEAR(f.center().y, b.center().y, 0.5f);
  }
}

TEST_F(BottomButtonsTest, LoadSelectsTheBoardsNumberAndFillsTheBars) {
  std::vector<engine::Color> colors = Colours(6);
  GiveBoard(colors, {{3, 7}, {0, 4}, {9, 1}, {0, 1}, {2, 2}, {5, 0}});
  Load(colors, {6}, 5);
  EXPECT_EQ(GameState::selectedNumber, 5);
  EXPECT_EQ(GameState::selectedColor, colors[4]);
  EXPECT_EQ(FrameObject(bar()).parent(), &Button(5).gameObject());
  EXPECT_TRUE(FrameObject(bar()).activeInHierarchy());
  struct Bar {
    int number;
    float max, value;
  } bars[] = {{1, 10, 3}, {2, 4, 0}, {3, 10, 9}, {5, 4, 2}};
  for (const Bar& b : bars) {
    engine::Slider& slider = *Button(b.number).progressSlider;
    EXPECT_EQ(slider.maxValue(), b.max) << b.number;
    EXPECT_EQ(slider.value(), b.value) << b.number;
    EXPECT_EQ(Button(b.number).valueSlider, static_cast<int>(b.value));
  }
  Button(1).ChangeValueSlider();
  EXPECT_EQ(Button(1).progressSlider->value(), 4);
}

// The frame in which the board loads is drawn before the buttons' Start: it must already show the
// numbers and no finished cell, and a tile painted in it must stay on the bar.
TEST_F(BottomButtonsTest, TheLoadFrameIsCompleteAndATilePaintedInItCounts) {
  std::vector<engine::Color> colors = Colours(3);
  GiveBoard(colors, {{2, 3}, {4, 0}, {0, 6}});
  BoardLinks links = board->links();
  links.mainCanvasTr = *canvasRect;
  board->Connect(std::move(links));
  bar().completeNumers = {2};
  bar().LoadButtons(colors, board->GetBottomInfo());
  EXPECT_EQ(Button(1).numberText->text, "1");
  EXPECT_FALSE(Button(2).myGrid->activeSelf());
  EXPECT_EQ(Button(3).progressSlider->maxValue(), 6);
  Button(1).ChangeValueSlider();
  Frames(1);
  EXPECT_EQ(Button(1).valueSlider, 3);
  EXPECT_EQ(Button(1).progressSlider->value(), 3);
}

// The row has no holes: a number finished before the picture opened takes no place on it.
TEST_F(BottomButtonsTest, NumbersFinishedBeforeOpeningShowNoCellAndTakeNoPlace) {
  Load(Colours(8), {2, 5});
  Script(
      "expect NumberButton_1 active\n"
      "expect NumberButton_2 inactive\n"
      "expect NumberButton_5 inactive\n");
  EXPECT_FALSE(Button(2).myGrid->activeSelf());
  EXPECT_TRUE(Button(2).isComplete);
  EXPECT_FALSE(Button(3).isComplete);
  struct Place {
    int number, rank;
  };
  for (const Place p : {Place{1, 0}, Place{3, 1}, Place{4, 2}, Place{6, 3}, Place{8, 5}})
    EXPECT_NEAR(engine::RectTransform::Of(*Button(p.number).myGrid).ScreenRect().x, p.rank * 180.0f, 0.5f)
        << p.number;
  // Six cells left: the row fits the strip, a single page.
  EXPECT_EQ(bar().CellsOnBar(), 6);
  EXPECT_EQ(snap().screens, 1);
}

TEST_F(BottomButtonsTest, AFinishedNumberFliesOffAndTheRowClosesUp) {
  Load(Colours(8), {}, 4);
  engine::GameObject& cell = *Button(4).myGrid;
  engine::Rect left = ScreenRect(*Button(3).myGrid), right = ScreenRect(*Button(5).myGrid);
  engine::Rect start = engine::RectTransform::Of(cell).ScreenRect();

  // As the board does it: the cell goes, the frame moves on to the next number.
  Button(4).CompletePainting(true);
  bar().SetSelectionPosition(4);
  EXPECT_EQ(cell.parent(), palette.animation->parentGridDelete.get());
  Script("wait 0.5\n");
  engine::Rect midway = engine::RectTransform::Of(cell).ScreenRect();
  EXPECT_LT(midway.y, start.y - 200);
  EXPECT_TRUE(cell.activeInHierarchy());
  // In flight it is no longer a button: a tap at its spot picks nothing.
  int selected = GameState::selectedNumber;
  Script("tap-at " + std::to_string(static_cast<int>(midway.center().x)) + " " +
         std::to_string(static_cast<int>(midway.center().y)) + "\n");
  EXPECT_EQ(GameState::selectedNumber, selected);

  Script("wait 1.1\n");
  EXPECT_FALSE(cell.activeInHierarchy());
  EXPECT_NEAR(cell.transform().rotation(), 180, 0.5f);
  // The cell before it stays; the ones after it have slid into the gap, one place each.
  EXPECT_NEAR(ScreenRect(*Button(3).myGrid).x, left.x, 0.01f);
  EXPECT_NEAR(ScreenRect(*Button(5).myGrid).x, start.x, 0.01f);
  EXPECT_NEAR(ScreenRect(*Button(5).myGrid).y, right.y, 0.01f);
  EXPECT_NEAR(engine::RectTransform::Of(*Button(7).myGrid).ScreenRect().x, 5 * 180.0f, 0.01f);
  // Seven cells: two pages, one cell apart.
  EXPECT_EQ(snap().screens, 2);
  EXPECT_EQ(FrameObject(bar()).parent(), &Button(5).gameObject());
}

TEST_F(BottomButtonsTest, ResetEmptiesTheBarAndTheNextPictureStartsClean) {
  Load(Colours(8), {}, 3);
  Button(2).CompletePainting(true);
  bar().ResetVariables();
  Frames(1);
  engine::GameObject& frame = FrameObject(bar());
  EXPECT_EQ(frame.parent(), &bar().gameObject());
  EXPECT_FALSE(frame.activeSelf());
  EXPECT_EQ(scroll().content->gameObject().childCount(), 0);
  // The flown cell goes too; only the flight targets stay.
  EXPECT_EQ(palette.animation->gameObject().childCount(), 3);
  EXPECT_TRUE(bar().numButtons.empty());

  Load({YELLOW, NAVY, YELLOW}, {}, 2);
  EXPECT_EQ(bar().numButtons.size(), 3u);
  EXPECT_EQ(scroll().content->gameObject().childCount(), 3);
  EXPECT_EQ(FrameObject(bar()).parent(), &Button(2).gameObject());
  Script("expect NumberButton_3 active\n");
  EXPECT_EQ(scene().FindAllByPathSuffix("NumberButton_4", false).size(), 0u);

  // Loaded again without a reset (a replay): the old row goes instead of staying under the new.
  Load(Colours(4));
  Frames(1);
  EXPECT_EQ(scroll().content->gameObject().childCount(), 4);
}

TEST_F(BottomButtonsTest, APictureWithoutColoursGivesAnEmptyBar) {
  Load({});
  EXPECT_TRUE(bar().numButtons.empty());
  EXPECT_EQ(snap().screens, 0);
  bar().SetSelectionPosition(0);
  EXPECT_FALSE(FrameObject(bar()).activeSelf());
}

// What the screen shows: the frame's ring over the left edge of the selected cell is dark on a
// light cell and white on a dark one; an unselected cell shows its own colour there.
TEST_F(BottomButtonsTest, TheDrawnFrameReadsOnLightAndDarkCells) {
  Load({YELLOW, NAVY, YELLOW, NAVY}, {}, 1);
  auto ringPixel = [this](int number) {
    Script("frames 1\nscreenshot shot.png\n");
    std::string bytes = app::testing::ReadText(dir_ / "shot.png");
    auto shot =
        engine::DecodeImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
            .value_or(nullptr);
    EXPECT_TRUE(shot);
    if (!shot) return engine::Color{};
    // The ring covers 4 % to 10 % of the cell's side inside its edge, the cell's face starts at 6 %.
    engine::Rect cell = ScreenRect(Button(number).gameObject());
    int x = static_cast<int>(cell.x + cell.width * 0.085f);
    int y = static_cast<int>(cell.center().y);
    return shot->GetPixel(x, shot->height() - 1 - y);
  };
  auto near = [](engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
  };
  EXPECT_TRUE(near(ringPixel(1), bar().selectionBlackColor));
  EXPECT_TRUE(near(ringPixel(3), YELLOW));
  Script("tap NumberButton_2\n");
  EXPECT_TRUE(near(ringPixel(2), bar().selectionWhiteColor));
  EXPECT_TRUE(near(ringPixel(4), NAVY));
}

}  // namespace
}  // namespace game::palette_test
