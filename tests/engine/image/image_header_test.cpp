#include "engine/image/image_header.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/core/sdl_handles.h"
#include "engine/files/atomic_file.h"
#include "engine/image/image_codec.h"
#include "engine/image/vector_writer.h"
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
    auto header = ReadImageHeader(c.bytes);
    ASSERT_TRUE(header) << header.error();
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
    auto header = ReadImageHeader(c.bytes);
    EXPECT_FALSE(header);
    EXPECT_FALSE(header.error().empty());
  }
}

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<std::uint8_t> out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

// A real PNG of the encoder's own, `side` x `side` with varied pixels.
std::vector<std::uint8_t> RealPng(int side) {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < side * side; ++i)
    pixels.insert(pixels.end(), {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i * 13),
                                 static_cast<std::uint8_t>(i), 255});
  return EncodePng(Texture(side, side, std::move(pixels)));
}

// A real baseline JPEG of SDL_image's encoder; empty where it has none.
std::vector<std::uint8_t> RealJpeg() {
  SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32));
  std::vector<std::uint8_t> jpeg;
  if (!surface) return jpeg;
  SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 200, 40, 90, 255));
  SdlRwOpsPtr out = MakeVectorWriter(jpeg);
  if (IMG_SaveJPG_RW(surface.get(), out.get(), 0, 90) != 0) jpeg.clear();
  return jpeg;
}

std::vector<std::uint8_t> WithChunk(const std::vector<std::uint8_t>& png, std::size_t at,
                                    std::vector<std::uint8_t> chunk) {
  auto list = PngChunkList::Split(png);
  list.chunks.insert(list.chunks.begin() + static_cast<long>(at), std::move(chunk));
  return list.Join();
}

TEST(ImageStructureTest, SoundFilesPass) {
  const auto png = RealPng(16);
  auto trailing = png;
  trailing.insert(trailing.end(), {1, 2, 3});
  const auto jpeg = RealJpeg();
  std::vector<std::uint8_t> text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
  text.resize(MAX_PNG_ANCILLARY_BYTES, 'a');
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"png", png},
      {"png with text at the ancillary limit", WithChunk(png, 1, PngChunk("tEXt", text))},
      {"png with bytes after IEND", trailing},
      {"jpeg", jpeg},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.bytes.empty()) continue;  // no JPEG encoder here
    auto header = ReadCheckedImageHeader(c.bytes);
    ASSERT_TRUE(header) << header.error();
    EXPECT_EQ(header->width, 16);
    auto decoded = DecodeImage(c.bytes);
    EXPECT_TRUE(decoded) << decoded.error();
  }
}

// Files whose header reads well but whose body would make a decoder spin, search or allocate:
// each is refused by the walk, with a reason that names the fault.
TEST(ImageStructureTest, RefusesFilesThatWouldStallADecoder) {
  const auto png = RealPng(16);
  const auto list = PngChunkList::Split(png);
  const std::size_t idat = list.Find("IDAT"), iend = list.Find("IEND");
  ASSERT_LT(idat, list.chunks.size());
  ASSERT_LT(iend, list.chunks.size());

  auto oversizedIdat = png;
  auto badCrc = png;
  std::size_t idatAt = 8;
  for (std::size_t i = 0; i < idat; ++i) idatAt += list.chunks[i].size();
  oversizedIdat[idatAt] = 0x7F;  // a length of about 2 GB, on data of a few hundred bytes
  badCrc[idatAt + 9] ^= 0x01;
  auto withoutIend = list;
  withoutIend.chunks.erase(withoutIend.chunks.begin() + static_cast<long>(iend));
  auto withoutIdat = list;
  withoutIdat.chunks.erase(withoutIdat.chunks.begin() + static_cast<long>(idat));
  // The 16 x 16 picture's data under a header that claims 4096 x 4096.
  auto bigHeader = list;
  bigHeader.chunks[0] = PngChunk("IHDR", Bytes({0, 0, 16, 0, 0, 0, 16, 0, 8, 6, 0, 0, 0}));
  auto badDepth = list;
  badDepth.chunks[0] = PngChunk("IHDR", Bytes({0, 0, 0, 16, 0, 0, 0, 16, 3, 6, 0, 0, 0}));
  auto badInterlace = list;
  badInterlace.chunks[0] = PngChunk("IHDR", Bytes({0, 0, 0, 16, 0, 0, 0, 16, 8, 6, 0, 0, 2}));
  // A chunk that claims 0x3FFFFFFF bytes and is cut after a few: a decoder reads on past the end.
  std::vector<std::uint8_t> cutAncillary(png.begin(), png.begin() + 33);
  PutBig32(cutAncillary, 0x3FFFFFFF);
  cutAncillary.insert(cutAncillary.end(), {'t', 'E', 'X', 't', 0, 0, 0, 0});

  const auto jpeg = RealJpeg();
  auto jpegCutSegment = jpeg;
  if (!jpeg.empty()) jpegCutSegment.insert(jpegCutSegment.end() - 2, {0xFF, 0xE1, 0x7F, 0xFF, 1, 2});
  std::vector<std::uint8_t> scans;
  for (int i = 0; i <= MAX_JPEG_SCANS; ++i)
    scans.insert(scans.end(), {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0x12});
  auto frame = FrameHeader(8, 8);
  auto longFrame = frame;
  longFrame[3] = 0x12;  // one byte more than its three components take
  longFrame.push_back(0);

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  } const cases[] = {
      {"png ancillary chunk cut short", cutAncillary, "chunk tEXt claims 1073741823 bytes, past the end"},
      {"png IDAT length past the end", oversizedIdat, "chunk IDAT claims"},
      {"png CRC", badCrc, "chunk IDAT fails its CRC check"},
      {"png ancillary chunk over the limit",
       WithChunk(png, 1, PngChunk("zTXt", std::vector<std::uint8_t>(MAX_PNG_ANCILLARY_BYTES + 1, 0))),
       "chunk zTXt is 262145 bytes, over the limit"},
      {"png without IEND", withoutIend.Join(), "ends without an IEND chunk"},
      {"png cut in a chunk", std::vector<std::uint8_t>(png.begin(), png.end() - 5),
       "cut in the middle of a chunk"},
      {"png without IDAT", withoutIdat.Join(), "no image data"},
      {"png data too short for its size", bigHeader.Join(), "too little for 4096 x 4096 pixels"},
      {"png bit depth", badDepth.Join(), "invalid colour type or bit depth"},
      {"png interlace method", badInterlace.Join(), "unknown compression, filter or interlace"},
      {"png chunk type", WithChunk(png, 1, PngChunk("t3Xt", {})), "not four letters"},
      {"jpeg segment past the end", jpegCutSegment, "past the end of the file"},
      {"jpeg two frames", JpegStart(Concat(frame, frame)), "more than one frame header"},
      {"jpeg malformed frame", JpegStart(longFrame), "frame header is malformed"},
      {"jpeg too many scans", JpegStart(Concat(frame, scans)), "more than 100 scans"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.bytes.empty()) continue;  // no JPEG encoder here
    auto header = ReadImageHeader(c.bytes);
    ASSERT_TRUE(header) << "the header alone reads: " << header.error();
    auto checked = CheckImageStructure(c.bytes, *header);
    EXPECT_FALSE(checked);
    EXPECT_NE(checked.error().find(c.reason), std::string::npos) << checked.error();
    EXPECT_FALSE(ReadCheckedImageHeader(c.bytes));
    EXPECT_FALSE(DecodeImage(c.bytes, {.maxWidth = 4096, .maxHeight = 4096, .maxPixels = 1 << 24}));
  }
}

// The inputs that froze the decoders, kept in the fuzz corpus: refused before any decoder sees them.
TEST(ImageStructureTest, TheKeptHostileFilesAreRefused) {
  const std::string folder = std::string(HUEVILLE_SOURCE_DIR) + "/fuzz/corpus/image/";
  for (const char* name :
       {"huge_text_chunk_1x1.png", "huge_gama_chunk_64x64.png", "oversized_idat_16x16.png"}) {
    SCOPED_TRACE(name);
    auto bytes = ReadFileBytes(folder + name, 1 << 20);
    ASSERT_TRUE(bytes) << bytes.error();
    auto decoded = DecodeImage(*bytes);
    EXPECT_FALSE(decoded);
    EXPECT_NE(decoded.error().find("past the end of the file"), std::string::npos) << decoded.error();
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
    ASSERT_TRUE(full);
    for (std::size_t n = 0; n < seed.size(); ++n) {
      // Copied so the sanitizer sees the real end of the data. A prefix that holds the size
      // fields may succeed (decoding fails later), but only with the true size.
      std::vector<std::uint8_t> prefix(seed.begin(), seed.begin() + static_cast<long>(n));
      if (auto header = ReadImageHeader(prefix)) {
        EXPECT_EQ(header->width, full->width) << "prefix of " << n << " bytes";
        EXPECT_EQ(header->height, full->height) << "prefix of " << n << " bytes";
        (void)CheckImageStructure(prefix, *header);
      }
    }
    for (int round = 0; round < 2000; ++round) {
      auto bytes = seed;
      for (int flips = 1 + round % 4; flips > 0; --flips)
        bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
      if (auto header = ReadImageHeader(bytes)) {
        EXPECT_GT(header->width, 0);
        EXPECT_GT(header->height, 0);
        (void)CheckImageStructure(bytes, *header);
      }
    }
  }
}

}  // namespace
}  // namespace engine
