// The pure steps of making a picture from a photo: the size rule, the frame's crop, the gray
// image and the grid's pixel order.

#include <gtest/gtest.h>

#include <vector>

#include "engine/image/texture.h"
#include "game/create/frame_crop.h"
#include "game/create/gray_image.h"
#include "game/create/photo_fit.h"

namespace {

struct FitCase {
  int w, h;
  game::PhotoFit expected;
};

TEST(FitPhoto, ShorterSideBecomesTheFrameAndTheLongerSideIsCentred) {
  const FitCase cases[] = {
      {3000, 4000, {200, 267, 0, -33}},  // 266.67 rounds up; (200 - 267) / 2 truncates to -33
      {4000, 3000, {267, 200, -33, 0}}, {1000, 1000, {200, 200, 0, 0}},
      {120, 150, {200, 250, 0, -25}},  // a small photo is scaled up by the same rule
      {2, 3, {200, 300, 0, -50}},       {1600, 1000, {320, 200, -60, 0}},
      {1066, 400, {533, 200, -166, 0}},  // 533 - 200 is odd: -166.5 truncates toward zero
  };
  for (const FitCase& c : cases) {
    const game::PhotoFit fit = game::FitPhoto(c.w, c.h);
    EXPECT_EQ(fit.width, c.expected.width) << c.w << " x " << c.h;
    EXPECT_EQ(fit.height, c.expected.height) << c.w << " x " << c.h;
    EXPECT_EQ(fit.x, c.expected.x) << c.w << " x " << c.h;
    EXPECT_EQ(fit.y, c.expected.y) << c.w << " x " << c.h;
  }
}

TEST(FitPhoto, HalvesRoundToEven) {
  EXPECT_EQ(game::RoundHalfEven(266.5f), 266);
  EXPECT_EQ(game::RoundHalfEven(267.5f), 268);
  EXPECT_EQ(game::RoundHalfEven(-32.5f), -32);
}

TEST(FrameSide, ElevenZoomStepsOfSinglePrecisionScale) {
  const int expected[] = {200, 167, 143, 125, 111, 100, 91, 83, 77, 71, 67};
  float scale = 1;
  for (int step = 0; step < 11; ++step) {
    EXPECT_EQ(game::FrameSide(scale), expected[step]) << "step " << step;
    scale += 0.2f;
  }
}

// A photo whose pixel (x, y) holds x in red and y in green and blue, so a crop shows where it read.
std::vector<std::uint8_t> CoordinatePhoto(int w, int h) {
  std::vector<std::uint8_t> p(static_cast<std::size_t>(w * h * 4));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* px = &p[static_cast<std::size_t>((y * w + x) * 4)];
      px[0] = static_cast<std::uint8_t>(x);
      px[1] = static_cast<std::uint8_t>(y & 255);
      px[2] = static_cast<std::uint8_t>(y >> 8);
      px[3] = 255;
    }
  return p;
}

struct CropCase {
  engine::Vec2 position;
  float scale;
  int side, col0, row0;
};

TEST(CropFrame, ReadsTheFrameFromThePhotoAtItsOffsetAndZoom) {
  const int w = 200, h = 267;
  const auto photo = CoordinatePhoto(w, h);
  const CropCase cases[] = {
      {{0, -33}, 1.0f, 200, 0, 33},        // as loaded: the middle rows
      {{0, 0}, 1.0f, 200, 0, 0},           // photo's bottom edge on the frame's
      {{0, -67}, 1.0f, 200, 0, 67},        // top edge on the frame's: the last row is 266
      {{-100, -250}, 2.0f, 100, 50, 125},  // zoomed: rnd(100 / 2), rnd(250 / 2)
      {{-33, -10}, 1.2f, 167, 27, 8},      // 33 / 1.2f is 27.4999989 in single precision
      // Past the photo's edges: held at the edge instead of reading outside its pixels.
      {{50, 20}, 1.0f, 200, 0, 0},
      {{0, -500}, 1.0f, 200, 0, 67},
  };
  for (const CropCase& c : cases) {
    auto frame = game::CropFrame(photo, w, h, c.position, c.scale);
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width(), c.side);
    ASSERT_EQ(frame->height(), c.side);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{c.side - 1, c.side - 1}, std::pair{3, c.side / 2}}) {
      const engine::Color px = frame->GetPixel(x, y);
      EXPECT_EQ(engine::Color::ToByte(px.r), c.col0 + x) << c.position.x << ", " << c.position.y;
      EXPECT_EQ(engine::Color::ToByte(px.g) + 256 * engine::Color::ToByte(px.b), c.row0 + y)
          << c.position.x << ", " << c.position.y;
    }
  }
}

TEST(GrayImage, LumaRoundedInSinglePrecisionAndClearStaysClear) {
  struct Case {
    std::uint8_t in[4];
    std::uint8_t out[4];
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, {0, 0, 0, 0}},      // transparent black stays
      {{0, 0, 0, 255}, {0, 0, 0, 255}},  // opaque black is gray 0, opaque
      {{1, 0, 0, 0}, {0, 0, 0, 255}},    // transparent but not black: an opaque gray
      {{255, 255, 255, 255}, {255, 255, 255, 255}},
      {{255, 0, 0, 255}, {76, 76, 76, 255}},        // 76.245
      {{0, 255, 0, 128}, {150, 150, 150, 255}},     // 149.685; alpha becomes 255
      {{0, 0, 255, 255}, {29, 29, 29, 255}},        // 29.07
      {{200, 100, 50, 255}, {124, 124, 124, 255}},  // 59.8 + 58.7 + 5.7 = 124.2
  };
  engine::Texture color(static_cast<int>(std::size(cases)), 1);
  std::uint8_t* px = color.MutableData();
  for (const Case& c : cases) {
    std::copy(c.in, c.in + 4, px);
    px += 4;
  }
  const engine::Texture gray = game::MakeGrayImage(color);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    for (int ch = 0; ch < 4; ++ch)
      EXPECT_EQ(gray.data()[i * 4 + static_cast<std::size_t>(ch)], cases[i].out[ch])
          << "case " << i << " channel " << ch;
}

}  // namespace
