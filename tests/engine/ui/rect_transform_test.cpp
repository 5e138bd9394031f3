#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace engine {
namespace {

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, CanvasIs1280UnitsHighAtAnyScreen) {
  struct Case {
    int width, height;
    float canvasWidth, unit;
  } cases[] = {{1080, 1920, 720, 1.5f}, {1440, 1080, 1706.6667f, 0.84375f}, {540, 960, 720, 0.75f}};
  for (const Case& c : cases) {
    screen->width = c.width;
    screen->height = c.height;
    canvas->ForceUpdate();
    EXPECT_NEAR(canvas->size().x, c.canvasWidth, 0.01f) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(canvas->size().y, 1280);
    EXPECT_FLOAT_EQ(canvas->unitPixels(), c.unit);
    ExpectRectNear(canvas->rectTransform().ScreenRect(),
                   {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)});
  }
}

// A screen narrower than 9:16 keeps 720 units of width and grows in height, so a layout made for
// 720 units never runs off its sides; the canvas still covers the whole screen.
TEST_F(RectTransformTest, ATallScreenKeeps720UnitsOfWidth) {
  struct Case {
    int width, height;
    float canvasHeight;
  } cases[] = {{1170, 2532, 1558.1539f}, {390, 844, 1558.1539f}, {320, 640, 1440}};
  for (const Case& c : cases) {
    screen->width = c.width;
    screen->height = c.height;
    canvas->ForceUpdate();
    EXPECT_FLOAT_EQ(canvas->size().x, 720) << c.width << "x" << c.height;
    EXPECT_NEAR(canvas->size().y, c.canvasHeight, 0.01f) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(canvas->unitPixels(), static_cast<float>(c.width) / 720);
    ExpectRectNear(canvas->rectTransform().ScreenRect(),
                   {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)});
  }
}

// Screen rectangles on the 1080 x 1920 screen (1.5 pixels per unit; canvas 720 x 1280 units).
TEST_F(RectTransformTest, AnchorsPivotAndAnchoredPositionPlaceTheRectangle) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect screen;
  } cases[] = {
      // 100 x 100 in the middle.
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {465, 885, 150, 150}},
      // Anchored top-left, pivot top-left, 20 units right and 30 down.
      {"top-left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 50}, {30, 45, 300, 75}},
      // Bottom-right corner, pivot bottom-right.
      {"bottom-right", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 40}, {930, 1860, 150, 60}},
      // Full width strip along the bottom, 10 units in from each side, 200 high.
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-20, 200}, {15, 1620, 1050, 300}},
      // Stretched over everything with a margin of 40 units.
      {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80}, {60, 60, 960, 1800}},
      // Pivot at the centre of a stretch anchored to the top half, moved up by 100.
      {"top half", {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 100}, {0, 0}, {0, -150, 1080, 960}},
  };
  for (const Case& c : cases) {
    RectTransform& rt = Ui(c.name, nullptr, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
    canvas->ForceUpdate();
    SCOPED_TRACE(c.name);
    ExpectRectNear(rt.ScreenRect(), c.screen);
  }
}

TEST_F(RectTransformTest, AnchoredPositionSurvivesAParentResizeAndTweensOfLocalPositionMoveIt) {
  RectTransform& panel = Ui("Panel", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 400});
  RectTransform& child = Ui("Child", &panel.gameObject(), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50});
  canvas->ForceUpdate();
  EXPECT_EQ(child.transform().localPosition().xy(), (Vec2{390, 390}));
  panel.SetSizeDelta({600, 300});
  canvas->ForceUpdate();
  EXPECT_EQ(child.anchoredPosition(), (Vec2{-10, -10}));
  EXPECT_EQ(child.transform().localPosition().xy(), (Vec2{590, 290}));

  // What a position tween does: the transform moves, the anchored position follows.
  child.transform().SetLocalPosition({100, 100, 0});
  canvas->ForceUpdate();
  EXPECT_EQ(child.anchoredPosition(), (Vec2{-500, -200}));
  ExpectRectNear(child.ScreenRect(), {75, 1920 - 150, 75, 75});

  // Reparenting keeps the world place (like the selection frame moving onto a button).
  RectTransform& other = Ui("Other", nullptr, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {300, 300});
  canvas->ForceUpdate();
  Rect before = child.ScreenRect();
  child.gameObject().SetParent(&other.gameObject(), true);
  canvas->ForceUpdate();
  ExpectRectNear(child.ScreenRect(), before);
}

TEST_F(RectTransformTest, ScaleAndRotationApplyToTheScreenRectangle) {
  RectTransform& rt = Ui("Box", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
  rt.transform().SetLocalScale({2, 2, 1});
  canvas->ForceUpdate();
  ExpectRectNear(rt.ScreenRect(), {390, 885, 300, 150});
  rt.transform().SetLocalScale({1, 1, 1});
  rt.transform().SetLocalRotation(90);
  ExpectRectNear(rt.ScreenRect(), {502.5f, 885, 75, 150});
}

}  // namespace
}  // namespace engine
