#include "game/create/median_cut.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

Color32 Rgb(int r, int g, int b) {
  return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
}

std::vector<Color32> Reds(std::initializer_list<int> values) {
  std::vector<Color32> out;
  for (int v : values) out.push_back(Rgb(v, 0, 0));
  return out;
}

TEST(MedianCutTest, FourRedsSplitAtTheirMedianTwenty) {
  std::vector<Color32> data = Reds({0, 10, 20, 30});
  EXPECT_EQ(MedianCut::GetMedian(data, 0), 20);

  std::vector<BBox> boxes = MedianCut::DoTask(data, 2);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].data, Reds({0, 10, 20}));
  EXPECT_EQ(boxes[1].data, Reds({30}));
  EXPECT_EQ(boxes[0].centerColor, Rgb(10, 0, 0));
  EXPECT_EQ(boxes[1].centerColor, Rgb(30, 0, 0));
  // The positions lead back to the input, so a caller can repaint every pixel with its box colour.
  EXPECT_EQ(*boxes[0].indexes, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(*boxes[1].indexes, (std::vector<int>{3}));
}

TEST(MedianCutTest, UncuttableInputsGiveOneBox) {
  struct Case {
    const char* what;
    std::vector<Color32> data;
    int n;
  };
  const Case cases[] = {
      // The median of two different values is the larger one, so the upper part is empty.
      {"two different colours", {Rgb(0, 0, 0), Rgb(200, 100, 50)}, 4},
      {"a single colour", {Rgb(7, 8, 9), Rgb(7, 8, 9), Rgb(7, 8, 9)}, 8},
      {"nothing", {}, 3},
  };
  for (const Case& c : cases) {
    std::vector<BBox> boxes = MedianCut::DoTask(c.data, c.n);
    ASSERT_EQ(boxes.size(), 1u) << c.what;
    EXPECT_TRUE(boxes[0].cannotCut) << c.what;
  }
  EXPECT_EQ(MedianCut::DoTask(std::vector<Color32>{Rgb(0, 0, 0), Rgb(200, 100, 50)}, 4)[0].centerColor,
            Rgb(100, 50, 25));
}

TEST(MedianCutTest, OneBoxIsTheMeanOfAllPixels) {
  std::vector<Color32> data{Rgb(0, 0, 0), Rgb(9, 30, 255), Rgb(30, 60, 1)};
  std::vector<BBox> boxes = MedianCut::DoTask(data, 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].centerColor, Rgb(13, 30, 85));  // means rounded down
}

TEST(MedianCutTest, AreaCountsRedTwiceAndIgnoresBlue) {
  // Distances red 1, green 10, blue 200.
  BBox box = MedianCut::GetBoundingBox({Rgb(0, 0, 0), Rgb(1, 10, 200)});
  EXPECT_EQ(box.area, 10);
  EXPECT_EQ(box.max, 2);
  EXPECT_EQ(MedianCut::GetBoundingBox({Rgb(0, 0, 0), Rgb(20, 3, 250)}).area, 20 * 20 * 3);
  // A tie between channels picks the first in the order red, green, blue.
  EXPECT_EQ(MedianCut::GetBoundingBox({Rgb(0, 0, 0), Rgb(0, 40, 40)}).max, 1);
}

TEST(MedianCutTest, LargestAreaIsCutFirst) {
  // The first cut (median 250) leaves a wide lower box and a narrow upper one; the wide one must
  // be split next, its parts taking its place in the list, before the upper box.
  std::vector<Color32> data = Reds({0, 60, 120, 180, 250, 251, 252, 253});
  std::vector<BBox> boxes = MedianCut::DoTask(data, 3);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].data, Reds({0, 60, 120}));
  EXPECT_EQ(boxes[1].data, Reds({180, 250}));
  EXPECT_EQ(boxes[2].data, Reds({251, 252, 253}));
  EXPECT_EQ(*boxes[1].indexes, (std::vector<int>{3, 4}));
}

TEST(MedianCutTest, BiggestIndexSkipsBoxesThatCannotBeCut) {
  std::vector<BBox> boxes(3);
  boxes[0].area = 50;
  boxes[1].area = 90;
  boxes[1].cannotCut = true;
  boxes[2].area = 50;
  EXPECT_EQ(MedianCut::FindBiggestIndex(boxes), 0);  // the first of equal areas
  boxes[0].cannotCut = boxes[2].cannotCut = true;
  EXPECT_EQ(MedianCut::FindBiggestIndex(boxes), 0);
}

TEST(MedianCutTest, MostSimilarColorStartsFromDistance765) {
  std::vector<Color32> whiteBlack{Rgb(255, 255, 255), Rgb(0, 0, 0)};
  EXPECT_EQ(MedianCut::FindMostSimilarColor(whiteBlack, {0, 0, 0}), Rgb(0, 0, 0));
  // 765 is not below the start value, so the first pixel is kept.
  std::vector<Color32> white{Rgb(255, 255, 255)};
  EXPECT_EQ(MedianCut::FindMostSimilarColor(white, {0, 0, 0}), Rgb(255, 255, 255));
  // The first of equally near pixels wins, and the result is opaque.
  std::vector<Color32> ties{{10, 0, 0, 0}, {0, 10, 0, 0}};
  EXPECT_EQ(MedianCut::FindMostSimilarColor(ties, {0, 0, 0}), Rgb(10, 0, 0));
  EXPECT_EQ(MedianCut::FindMostSimilarColor({}, {1, 2, 3}), Rgb(0, 0, 0));
}

}  // namespace
}  // namespace game
