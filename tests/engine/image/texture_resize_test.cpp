// The nearest-pixel resize: every output pixel is the source pixel at
// (x * srcWidth / width, y * srcHeight / height), whatever the split over the job queue's threads.

#include "engine/image/texture_resize.h"

#include <gtest/gtest.h>

#include "engine/image/texture.h"
#include "engine/task/job_queue.h"

namespace {

engine::Texture Numbered(int w, int h) {
  engine::Texture t(w, h);
  std::uint8_t* p = t.MutableData();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x, p += 4) {
      p[0] = static_cast<std::uint8_t>(x & 255);
      p[1] = static_cast<std::uint8_t>(x >> 8);
      p[2] = static_cast<std::uint8_t>(y & 255);
      p[3] = static_cast<std::uint8_t>(y >> 8);
    }
  return t;
}

// Without a queue, on a queue without threads, and shared over three workers.
class ResizeNearestSplit : public ::testing::TestWithParam<int> {};

TEST_P(ResizeNearestSplit, EveryPixelComesFromItsNearestSource) {
  std::optional<engine::JobQueue> queue;
  if (GetParam() >= 0) queue.emplace(GetParam());
  struct Case {
    int w, h, toW, toH;
  };
  // Down and up, tiny and threaded, odd row counts that do not split evenly.
  const Case cases[] = {{4000, 3000, 267, 200}, {200, 267, 66, 66}, {150, 120, 200, 160},
                        {3, 2, 200, 300},       {1000, 7, 999, 13}, {267, 200, 267, 201}};
  for (const Case& c : cases) {
    engine::Texture t = Numbered(c.w, c.h);
    const std::uint64_t before = t.version();
    engine::ResizeNearest(t, c.toW, c.toH, queue ? &*queue : nullptr);
    ASSERT_EQ(t.width(), c.toW);
    ASSERT_EQ(t.height(), c.toH);
    EXPECT_GT(t.version(), before);
    for (int y = 0; y < c.toH; ++y)
      for (int x = 0; x < c.toW; ++x) {
        const std::uint8_t* p = t.data() + (static_cast<std::size_t>(y) * c.toW + x) * 4;
        ASSERT_EQ(p[0] + 256 * p[1], static_cast<long long>(x) * c.w / c.toW)
            << c.w << "x" << c.h << " at " << x;
        ASSERT_EQ(p[2] + 256 * p[3], static_cast<long long>(y) * c.h / c.toH)
            << c.w << "x" << c.h << " at " << y;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(, ResizeNearestSplit, ::testing::Values(-1, 0, 3),
                         [](const ::testing::TestParamInfo<int>& split) {
                           return split.param < 0    ? std::string("CallingThread")
                                  : split.param == 0 ? std::string("QueueWithoutThreads")
                                                     : std::string("QueueWorkers");
                         });

TEST(ResizeNearest, NoSizeLeavesTheTextureAsItIs) {
  engine::Texture t = Numbered(5, 4);
  const auto pixels = t.pixels();
  engine::ResizeNearest(t, 0, 10);
  engine::ResizeNearest(t, 10, -1);
  EXPECT_EQ(t.width(), 5);
  EXPECT_EQ(t.pixels(), pixels);
}

}  // namespace
