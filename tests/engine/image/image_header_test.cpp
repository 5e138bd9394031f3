#include "engine/image/image_header.h"

#include <gtest/gtest.h>

#include <random>

#include "image_test_data.h"

namespace engine {
namespace {

using namespace engine::testing;

std::vector<std::uint8_t> Concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(ImageHeaderTest, ReadsSizesFromPngAndJpegHeaders) {
  // A DHT segment (FF C4) sits in the SOF range and must be skipped, not read as a frame.
  const std::vector<std::uint8_t> dht = {0xFF, 0xC4, 0x00, 0x03, 0x00};
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    ImageFormat format;
    int width, height;
  } const cases[] = {
      {"png", PngWithHeader(300, 200), ImageFormat::Png, 300, 200},
      {"png huge", PngWithHeader(16000, 16000), ImageFormat::Png, 16000, 16000},
      {"baseline jpeg", JpegStart(FrameHeader(640, 480)), ImageFormat::Jpeg, 640, 480},
      {"progressive jpeg", JpegStart(FrameHeader(20000, 10, 0xC2)), ImageFormat::Jpeg, 20000, 10},
      {"dht first", JpegStart(Concat(dht, FrameHeader(8, 16))), ImageFormat::Jpeg, 8, 16},
      {"fill bytes", JpegStart(Concat({0xFF, 0xFF}, FrameHeader(5, 6))), ImageFormat::Jpeg, 5, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto header = ReadImageHeader(c.bytes, &error);
    ASSERT_TRUE(header.has_value()) << error;
    EXPECT_EQ(header->format, c.format);
    EXPECT_EQ(header->width, c.width);
    EXPECT_EQ(header->height, c.height);
  }
}

TEST(ImageHeaderTest, RefusesDataWithoutAUsableHeader) {
  auto png = PngWithHeader(4, 4);
  auto noIhdr = png;
  noIhdr[12] = 'X';
  const std::vector<std::uint8_t> sos = {0xFF, 0xDA, 0x00, 0x02};
  auto jpeg = JpegStart(FrameHeader(64, 64));
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } const cases[] = {
      {"empty", {}},
      {"gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}},
      {"png signature only", std::vector<std::uint8_t>(png.begin(), png.begin() + 8)},
      {"png cut in its header", std::vector<std::uint8_t>(png.begin(), png.begin() + 20)},
      {"png without IHDR first", noIhdr},
      {"png zero width", PngWithHeader(0, 4)},
      {"png width over 2^31", PngWithHeader(0x80000000u, 4)},
      {"jpeg scan before frame", JpegStart(sos)},
      {"jpeg cut in its frame header", std::vector<std::uint8_t>(jpeg.begin(), jpeg.end() - 14)},
      {"jpeg segment runs past the end", JpegStart({0xFF, 0xE1, 0x7F, 0xFF, 1, 2})},
      {"jpeg zero height", JpegStart(FrameHeader(64, 0))},
      {"jpeg garbage after SOI", {0xFF, 0xD8, 0xFF, 0x00, 0x12, 0x34}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(ReadImageHeader(c.bytes, &error).has_value());
    EXPECT_FALSE(error.empty());
  }
}

// Every prefix and a few thousand random byte flips of valid headers: the parser must stay in
// bounds (the sanitizer build checks) and never report a size it did not read.
TEST(ImageHeaderTest, SurvivesTruncatedAndMutatedHeaders) {
  const std::vector<std::uint8_t> dht = {0xFF, 0xC4, 0x00, 0x03, 0x00};
  const std::vector<std::vector<std::uint8_t>> seeds = {PngWithHeader(31, 17),
                                                        JpegStart(Concat(dht, FrameHeader(640, 480)))};
  std::mt19937 random(7);
  for (const auto& seed : seeds) {
    const auto full = ReadImageHeader(seed);
    ASSERT_TRUE(full.has_value());
    for (std::size_t n = 0; n < seed.size(); ++n) {
      // Copied so the sanitizer sees the real end of the data. A prefix that holds the size
      // fields may succeed (decoding fails later), but only with the true size.
      std::vector<std::uint8_t> prefix(seed.begin(), seed.begin() + static_cast<long>(n));
      if (auto header = ReadImageHeader(prefix)) {
        EXPECT_EQ(header->width, full->width) << "prefix of " << n << " bytes";
        EXPECT_EQ(header->height, full->height) << "prefix of " << n << " bytes";
      }
    }
    for (int round = 0; round < 2000; ++round) {
      auto bytes = seed;
      for (int flips = 1 + round % 4; flips > 0; --flips)
        bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
      if (auto header = ReadImageHeader(bytes)) {
        EXPECT_GT(header->width, 0);
        EXPECT_GT(header->height, 0);
      }
    }
  }
}

}  // namespace
}  // namespace engine
