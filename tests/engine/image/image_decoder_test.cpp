/*
 * Runs the image decoder inside a scene, from queued requests to the callbacks that bring back a
 * texture or an error. Five requests, from memory and from files, go in before the first frame;
 * the test then steps frames until none is pending and checks what each callback stored. The suite
 * runs once with no worker threads and once with two.
 */
#include "engine/image/image_decoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/scene.h"
#include "engine/image/image_codec.h"
#include "engine/task/job_queue.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

// With workers and without (as in a web page without threads), the same verdicts.
class ImageDecoderTest : public ::testing::TestWithParam<int> {};

TEST_P(ImageDecoderTest, DecodesOffTheMainThreadAndHandsBackInALaterFrame) {
  Scene scene;
  // The decoder takes the queue by reference, so the queue is added first.
  auto& queue = scene.AddService(std::make_unique<JobQueue>(scene, GetParam()));
  auto& decoder = scene.AddService(std::make_unique<ImageDecoder>(queue));
  Texture picture(4, 3);
  picture.SetPixel(1, 2, Color::FromBytes(10, 20, 30));
  std::vector<std::uint8_t> png = EncodePng(picture);

  struct Result {
    std::shared_ptr<Texture> texture;
    std::string error;
    // Tells a callback that reported failure from one that never ran, since both leave `texture`
    // null.
    bool called = false;
    std::thread::id thread;
  } ok, tooLarge, junk, file, hostileFile;
  // The callbacks write through a reference, so each Result has to live until its callback has
  // run.
  auto into = [](Result& r) {
    return [&r](ImageDecoder::Decoded t) {
      r = {t.value_or(nullptr), t.error(), true, std::this_thread::get_id()};
    };
  };
  // The 4 x 3 picture fits this limit and exceeds the 2 x 2 one below.
  decoder.Decode(png, {.maxWidth = 4, .maxHeight = 4}, into(ok));
  decoder.Decode(png, {.maxWidth = 2, .maxHeight = 2}, into(tooLarge));
  decoder.Decode({1, 2, 3}, {}, into(junk));
  // Files are read on the worker as well.
  test_support::TempFolder folder;
  // Written before the request is queued, as a worker may open it straight away.
  ASSERT_TRUE(SavePngFile(folder.File("picture.png"), picture));
  decoder.DecodeFile(folder.File("picture.png"), {}, into(file));
  decoder.DecodeFile(std::string(HUEVILLE_SOURCE_DIR) + "/fuzz/corpus/image/huge_text_chunk_1x1.png", {},
                     into(hostileFile));
  EXPECT_FALSE(ok.called) << "never before the next frame";

  // The deadline turns a lost callback into a failed assertion instead of an endless loop.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (decoder.pending() > 0 && std::chrono::steady_clock::now() < deadline) {
    scene.Step(1.0 / 60);
    scene.EndFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(ok.called && tooLarge.called && junk.called && file.called && hostileFile.called);
  ASSERT_TRUE(file.texture) << file.error;
  EXPECT_EQ(file.texture->GetPixel(1, 2), Color::FromBytes(10, 20, 30));
  EXPECT_FALSE(hostileFile.texture);
  EXPECT_NE(hostileFile.error.find("past the end of the file"), std::string::npos) << hostileFile.error;
  // A default thread id matches no running thread, so equality also proves the callback set it.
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
