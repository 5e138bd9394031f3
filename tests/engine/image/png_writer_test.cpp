// The PNG writer: every pixel comes back exactly, whatever the effort and however the rows were
// shared out over the job queue (each share its own IDAT chunk of one zlib stream).

#include "engine/image/png_writer.h"

#include <gtest/gtest.h>

#include "engine/image/image_codec.h"
#include "engine/task/job_queue.h"

namespace engine {
namespace {

// Noise with every kind of alpha, so no filter or deflate shortcut hides a wrong byte.
Texture Noise(int w, int h) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  std::uint32_t state = 2463534242u;
  for (auto& b : px) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    b = static_cast<std::uint8_t>(state);
  }
  return Texture(w, h, std::move(px));
}

TEST(PngWriter, EveryPixelSurvivesEveryEffortAndEverySplit) {
  struct Case {
    int w, h, workers;  // workers < 0: no queue
    PngEffort effort;
  } const cases[] = {
      {1, 1, -1, PngEffort::Small},   {7, 5, -1, PngEffort::Fast},    {300, 401, -1, PngEffort::Small},
      {300, 401, 3, PngEffort::Fast}, {512, 512, 0, PngEffort::Fast}, {1080, 97, 2, PngEffort::Small},
  };
  for (const Case& c : cases) {
    std::optional<JobQueue> queue;
    if (c.workers >= 0) queue.emplace(c.workers);
    const Texture original = Noise(c.w, c.h);
    const auto png = WritePng(original, c.effort, queue ? &*queue : nullptr);
    auto result = DecodeImage(png);
    ASSERT_TRUE(result) << c.w << "x" << c.h << ": " << result.error();
    auto decoded = *result;
    EXPECT_EQ(decoded->width(), c.w);
    EXPECT_EQ(decoded->height(), c.h);
    EXPECT_TRUE(decoded->pixels() == original.pixels()) << c.w << "x" << c.h << " with " << c.workers;
  }
  EXPECT_TRUE(WritePng(Texture(0, 0)).empty());
}

}  // namespace
}  // namespace engine
