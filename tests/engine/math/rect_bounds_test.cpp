/*
 * Checks the bounding box of a transformed rectangle and the overlap of two rectangles against
 * values worked out by hand, including empty results.
 */
#include "engine/math/rect_bounds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

void ExpectNear(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.width, expected.width, 1e-4f);
  EXPECT_NEAR(actual.height, expected.height, 1e-4f);
}

TEST(RectBoundsTest, TransformedRectanglesGrowToHoldEveryCorner) {
  const Rect unit{-0.5f, -0.5f, 1, 1};
  // A corner of the unit square lies sqrt(0.5), about 0.707, from its centre, and a 45 degree turn
  // puts it on an axis.
  const float half = std::sqrt(2.0f) / 2;
  // For the moved and scaled case, x starts at -0.5 * 2 + 3 = 2 and y at -0.5 * 4 - 2 = -4.
  // Mirroring swaps left and right, but the width stays positive.
  struct Case {
    const char* name;
    Affine m;
    Rect expected;
  } cases[] = {
      {"identity", Affine{}, unit},
      {"moved and scaled", Affine::FromTRS({3, -2, 0}, 0, {2, 4, 1}), {2, -4, 2, 4}},
      {"turned 45 degrees", Affine::FromTRS({}, 45, {1, 1, 1}), {-half, -half, 2 * half, 2 * half}},
      {"mirrored", Affine::FromTRS({}, 0, {-3, 1, 1}), {-1.5f, -0.5f, 3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(TransformRect(c.m, unit), c.expected);
  }
  EXPECT_EQ(BoundsOfPoints(std::span<const Vec2>()), Rect{});
}

TEST(RectBoundsTest, IntersectionIsTheOverlapOrEmpty) {
  const Rect a{0, 0, 10, 10};
  EXPECT_EQ(Intersection(a, {5, -5, 10, 10}), (Rect{5, 0, 5, 5}));
  EXPECT_EQ(Intersection(a, {2, 2, 3, 3}), (Rect{2, 2, 3, 3}));
  EXPECT_EQ(Intersection(a, {10, 0, 5, 5}), Rect{});  // edges touch: nothing shared
  // Separated rectangles give the default Rect, not a negative size such as 10 - 20 = -10.
  EXPECT_EQ(Intersection(a, {20, 20, 5, 5}), Rect{});
}

}  // namespace
}  // namespace engine
