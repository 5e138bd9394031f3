#include "engine/image/image_decoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/scene.h"
#include "engine/image/image_codec.h"
#include "engine/task/job_queue.h"

namespace engine {
namespace {

// With workers and without (as in a web page without threads), the same verdicts.
class ImageDecoderTest : public ::testing::TestWithParam<int> {};

TEST_P(ImageDecoderTest, DecodesOffTheMainThreadAndHandsBackInALaterFrame) {
  Scene scene;
  auto& queue = scene.AddService(std::make_unique<JobQueue>(scene, GetParam()));
  auto& decoder = scene.AddService(std::make_unique<ImageDecoder>(queue));
  Texture picture(4, 3);
  picture.SetPixel(1, 2, Color::FromBytes(10, 20, 30));
  std::vector<std::uint8_t> png = EncodePng(picture);

  struct Result {
    std::shared_ptr<Texture> texture;
    std::string error;
    bool called = false;
    std::thread::id thread;
  } ok, tooLarge, junk;
  auto into = [](Result& r) {
    return [&r](std::shared_ptr<Texture> t, const std::string& e) {
      r = {std::move(t), e, true, std::this_thread::get_id()};
    };
  };
  decoder.Decode(png, {.maxWidth = 4, .maxHeight = 4}, into(ok));
  decoder.Decode(png, {.maxWidth = 2, .maxHeight = 2}, into(tooLarge));
  decoder.Decode({1, 2, 3}, {}, into(junk));
  EXPECT_FALSE(ok.called) << "never before the next frame";

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (decoder.pending() > 0 && std::chrono::steady_clock::now() < deadline) {
    scene.Step(1.0 / 60);
    scene.EndFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(ok.called && tooLarge.called && junk.called);
  EXPECT_EQ(ok.thread, std::this_thread::get_id()) << "handed back on the main thread";
  ASSERT_TRUE(ok.texture);
  EXPECT_EQ(ok.texture->GetPixel(1, 2), Color::FromBytes(10, 20, 30));
  EXPECT_FALSE(tooLarge.texture);
  EXPECT_FALSE(tooLarge.error.empty());
  EXPECT_FALSE(junk.texture);
}

INSTANTIATE_TEST_SUITE_P(, ImageDecoderTest, ::testing::Values(0, 2),
                         [](const ::testing::TestParamInfo<int>& mode) {
                           return mode.param == 0 ? std::string("NoThreads") : std::string("Workers");
                         });

}  // namespace
}  // namespace engine
