/*
 * Checks the image codec by encoding textures to PNG and decoding them again from memory, from a
 * file, or on the first pixel read. MixedTexture supplies the pixels that several tests compare
 * byte for byte, and the helpers of image_test_data.h build headers with no usable picture behind
 * them. SDL_image stands in as a second reader for the row order and as the writer of the JPEG.
 * The limit tests look at the error text too, because a bare failure would not tell a limit from a
 * broken body.
 */
#include "engine/image/image_codec.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/image/vector_writer.h"
#include "image_test_data.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

using namespace engine::testing;

// Every kind of pixel a picture or a thumbnail holds: opaque, partial alpha, and fully
// transparent pixels that still carry a colour (those must survive too).
Texture MixedTexture() {
  const int w = 7, h = 5;
  std::vector<std::uint8_t> px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Wraps past 255: the last pixel (6, 4) gives 222 + 44 = 266, stored as 10.
      auto v = static_cast<std::uint8_t>(x * 37 + y * 11);
      // The third case stays strictly partial: it runs from 3 at (0, 2) to 123 at (6, 2), so it
      // never meets the 0 or 255 of the other two.
      std::uint8_t alpha = (x + y) % 3 == 0   ? 0
                           : (x + y) % 3 == 1 ? 255
                                              : static_cast<std::uint8_t>(x * 20 + y + 1);
      px.insert(px.end(),
                {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(v ^ 0x5A), alpha});
    }
  return Texture(w, h, std::move(px));
}

// Encoder and decoder must agree on row order for this to pass, but two matching mistakes would
// cancel out; TexturePixelZeroIsTheImagesBottomLeft pins the order itself.
TEST(ImageCodecTest, PngRoundTripKeepsEveryPixelExactly) {
  Texture original = MixedTexture();
  auto png = EncodePng(original);
  ASSERT_FALSE(png.empty());
  auto result = DecodeImage(png);
  ASSERT_TRUE(result) << result.error();
  auto decoded = *result;
  EXPECT_EQ(decoded->width(), original.width());
  EXPECT_EQ(decoded->height(), original.height());
  EXPECT_EQ(decoded->pixels(), original.pixels());
}

TEST(ImageCodecTest, OtherPngColourTypesDecodeToRgbaWithTheirAlpha) {
  // Pictures from the catalogue may come indexed or gray; their transparency decides which
  // pixels become tiles. Hand-made files: a palette with a tRNS chunk (alpha 128, 255, 0) and
  // gray with alpha.
  struct Case {
    const char* name;
    std::vector<std::uint8_t> png;
    // Expected bytes, four per pixel. The palette's last entry keeps its blue at alpha 0, and gray
    // repeats its one value in red, green and blue.
    std::vector<std::uint8_t> rgba;
  } const cases[] = {
      {"palette with tRNS",
       {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
        0x52, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x08, 0x03, 0x00, 0x00, 0x00, 0x2c,
        0x3e, 0xe4, 0x86, 0x00, 0x00, 0x00, 0x09, 0x50, 0x4c, 0x54, 0x45, 0xff, 0x00, 0x00, 0x00,
        0xff, 0x00, 0x00, 0x00, 0xff, 0x2d, 0x4a, 0xcd, 0x8a, 0x00, 0x00, 0x00, 0x03, 0x74, 0x52,
        0x4e, 0x53, 0x80, 0xff, 0x00, 0x88, 0x67, 0x22, 0x2c, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44,
        0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x60, 0x64, 0x02, 0x00, 0x00, 0x08, 0x00, 0x04, 0x36,
        0xe0, 0xb0, 0xa6, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82},
       {255, 0, 0, 128, 0, 255, 0, 255, 0, 0, 255, 0}},
      {"gray with alpha",
       {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x04, 0x00, 0x00,
        0x00, 0x5e, 0x2b, 0xb7, 0x01, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9c, 0x63, 0x70, 0x10, 0x38, 0x50, 0x0f, 0x00, 0x03, 0x34, 0x01, 0x90, 0x04, 0x02,
        0x4a, 0x53, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82},
       {64, 64, 64, 16, 192, 192, 192, 127}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto decoded = DecodeImage(c.png);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ((*decoded)->pixels(), c.rgba);
  }
}

TEST(ImageCodecTest, TexturePixelZeroIsTheImagesBottomLeft) {
  const Color red = Color::FromBytes(255, 0, 0), green = Color::FromBytes(0, 255, 0),
              blue = Color::FromBytes(0, 0, 255);
  // Three wide and two high with three marked corners, so that a vertical flip, a mirrored row or
  // swapped sides each move a colour.
  Texture texture(3, 2);
  texture.SetPixel(0, 1, red);    // top-left as seen
  texture.SetPixel(0, 0, green);  // bottom-left
  texture.SetPixel(2, 0, blue);   // bottom-right
  auto png = EncodePng(texture);

  // Read the file with SDL_image alone: its first row is the top of the picture.
  SdlRwOpsPtr in(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())));
  // The PNG loader leaves its source open, so `in` still owns it; the stream reads straight from
  // `png`, which has to stay alive and unchanged meanwhile.
  SdlSurfacePtr surface(IMG_LoadPNG_RW(in.get()));
  ASSERT_TRUE(surface);
  // The loader picks its own surface format; RGBA32 fixes the byte order to R, G, B, A, which the
  // comparisons below rely on.
  SdlSurfacePtr rgba(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
  const auto* top = static_cast<const std::uint8_t*>(rgba->pixels);
  // Rows may be padded, so the second one starts `pitch` bytes on, not necessarily 3 * 4.
  const auto* bottom = top + rgba->pitch;
  EXPECT_EQ(std::vector<std::uint8_t>(top, top + 4), std::vector<std::uint8_t>({255, 0, 0, 255}));
  EXPECT_EQ(std::vector<std::uint8_t>(bottom, bottom + 4), std::vector<std::uint8_t>({0, 255, 0, 255}));
  // Bytes 8 to 11 are the pixel at x = 2, four bytes each.
  EXPECT_EQ(std::vector<std::uint8_t>(bottom + 8, bottom + 12), std::vector<std::uint8_t>({0, 0, 255, 255}));

  auto decoded = DecodeImage(png).value_or(nullptr);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->GetPixel(0, 0), green);
  EXPECT_EQ(decoded->GetPixel(0, 1), red);
  EXPECT_EQ(decoded->GetPixel(2, 0), blue);
}

TEST(ImageCodecTest, RefusesOversizedImagesFromTheHeaderAlone) {
  // Well-formed headers followed by junk: only a decoder would notice the junk, so the limit
  // message proves the check came first.
  const std::vector<std::uint8_t> junk(64, 0xAB);
  auto jpegHuge = JpegStart(FrameHeader(16000, 16000));
  jpegHuge.insert(jpegHuge.end(), junk.begin(), junk.end());
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    // Empty braces mean the default limits. The last case allows 4096 a side, so only its pixel
    // count can refuse it: 300 * 300 = 90000 against 89700.
    ImageLimits limits;
  } const cases[] = {
      {"png 16000 x 16000", PngWithHeader(16000, 16000, junk), {}},
      {"jpeg 16000 x 16000", jpegHuge, {}},
      {"wide but within pixels", PngWithHeader(5000, 10, junk), {}},
      {"pixel count",
       PngWithHeader(300, 300, junk),
       {.maxWidth = 4096, .maxHeight = 4096, .maxPixels = 300 * 299}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto decoded = DecodeImage(c.bytes, c.limits);
    EXPECT_FALSE(decoded);
    EXPECT_NE(decoded.error().find("over the limit"), std::string::npos) << decoded.error();
  }

  auto png = EncodePng(MixedTexture());
  // The byte limit is inclusive: one byte under the file's size refuses it, the exact size passes.
  // The other limits keep their defaults.
  auto tooLong = DecodeImage(png, {.maxBytes = png.size() - 1});
  EXPECT_FALSE(tooLong);
  EXPECT_NE(tooLong.error().find("bytes, over the limit"), std::string::npos) << tooLong.error();
  EXPECT_TRUE(DecodeImage(png, {.maxBytes = png.size()}));
}

TEST(ImageCodecTest, RefusesGarbageAndTruncatedDataWithAReason) {
  auto png = EncodePng(MixedTexture());
  auto corrupt = png;
  // The signature (8 bytes) and the IHDR chunk (25) end at 33, and the next chunk's length and
  // type at 41, so these stay whole. The final 12 bytes are the empty IEND chunk. With the chunk
  // layout intact, the refusal has to come from the altered contents. XOR with a nonzero value
  // changes each byte it touches.
  for (std::size_t i = 45; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0x5C;  // inside IDAT
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } const cases[] = {
      {"garbage", std::vector<std::uint8_t>(500, 0x42)},
      {"empty", {}},
      {"png cut in half",
       std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
      {"png header only", PngWithHeader(7, 5)},
      {"png corrupt data", corrupt},
      {"jpeg header only", JpegStart(FrameHeader(8, 8))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto decoded = DecodeImage(c.bytes);
    EXPECT_FALSE(decoded);
    // A refusal without a reason fails the test too.
    EXPECT_FALSE(decoded.error().empty());
  }
}

TEST(ImageCodecTest, DecodesJpeg) {
  // Top half red, bottom half green, written by SDL_image's own JPEG encoder.
  SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32));
  ASSERT_TRUE(surface);
  SDL_Rect topHalf{0, 0, 16, 8}, bottomHalf{0, 8, 16, 8};
  SDL_FillRect(surface.get(), &topHalf, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
  SDL_FillRect(surface.get(), &bottomHalf, SDL_MapRGBA(surface->format, 0, 255, 0, 255));
  std::vector<std::uint8_t> jpeg;
  {
    SdlRwOpsPtr out = MakeVectorWriter(jpeg);
    // The 0 leaves the writer open for `out` to release at the end of this block, before `jpeg` is
    // decoded. A build of SDL_image without a JPEG encoder skips the test instead of failing it.
    if (IMG_SaveJPG_RW(surface.get(), out.get(), 0, 95) != 0)
      GTEST_SKIP() << "no JPEG encoder: " << IMG_GetError();
  }
  auto result = DecodeImage(jpeg);
  ASSERT_TRUE(result) << result.error();
  auto decoded = *result;
  ASSERT_EQ(decoded->width(), 16);
  ASSERT_EQ(decoded->height(), 16);
  // JPEG is lossy, so colours may be off by just under 0.1 on the 0 to 1 scale. It stores no
  // alpha, so alpha must be exactly 1.
  auto near = [](Color c, float r, float g) {
    return std::abs(c.r - r) < 0.1f && std::abs(c.g - g) < 0.1f && std::abs(c.b) < 0.1f && c.a == 1.0f;
  };
  // Texture rows count from the bottom and surface rows from the top: y = 2 is surface row 13.
  // Both samples stay five rows clear of their half's edge, where compression blends the colours.
  EXPECT_TRUE(near(decoded->GetPixel(2, 2), 0, 1));   // bottom: green
  EXPECT_TRUE(near(decoded->GetPixel(2, 13), 1, 0));  // top: red
}

TEST(ImageCodecTest, SavesAndLoadsFiles) {
  test_support::TempFolder folder;
  Texture original = MixedTexture();
  std::string path = folder.File("JapanHome_3.png");
  ASSERT_TRUE(SavePngFile(path, original));
  auto loaded = LoadImageFile(path);
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ((*loaded)->pixels(), original.pixels());

  auto missing = LoadImageFile(folder.File("missing.png"));
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error().find("missing.png"), std::string::npos) << missing.error();
  // The folder "no" was never created, so the file cannot be opened for writing.
  EXPECT_FALSE(SavePngFile(folder.File("no/folder.png"), original));
  // The path was writable a moment ago; it is the empty texture that makes this save fail.
  EXPECT_FALSE(SavePngFile(path, Texture(0, 0)));
}

// An image decoded on first use: its size at once, its pixels (the same as a decode's) only when
// read, its header judged at once; a body that turns out broken leaves it transparent, said once.
TEST(ImageCodecTest, AnImageDecodedOnFirstUseWaitsUntilItsPixelsAreRead) {
  const Texture original = MixedTexture();
  const std::vector<std::uint8_t> png = EncodePng(original);
  auto decoded = DecodeImageOnFirstUse(png, {}, "art");
  ASSERT_TRUE(decoded) << decoded.error();
  const std::shared_ptr<Texture>& texture = *decoded;
  EXPECT_EQ(texture->width(), 7);
  EXPECT_EQ(texture->height(), 5);
  // Checked after the size and before any pixel: reading width and height must not start the
  // decode, while the GetPixel below must finish it.
  EXPECT_TRUE(texture->pixelsPending());
  EXPECT_EQ(texture->GetPixel(3, 2), original.GetPixel(3, 2));
  EXPECT_FALSE(texture->pixelsPending());
  EXPECT_EQ(texture->pixels(), original.pixels());

  // Bytes without a readable header fail here at once, not at the first pixel read.
  EXPECT_FALSE(DecodeImageOnFirstUse({1, 2, 3}, {}, "art"));
  auto huge = DecodeImageOnFirstUse(PngWithHeader(5000, 10), {}, "art");
  EXPECT_FALSE(huge);
  EXPECT_NE(huge.error().find("limit"), std::string::npos) << huge.error();

  std::vector<std::string> lines;
  // `lines` is declared first so that it outlives the listener that writes to it.
  auto listening = Log::Listen([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  // Forty bytes hold the signature and IHDR (33) but only 7 bytes of the next chunk. The header
  // can be judged and the size given, while the pixels cannot be decoded.
  auto broken =
      DecodeImageOnFirstUse(std::vector<std::uint8_t>(png.begin(), png.begin() + 40), {}, "art x.png");
  ASSERT_TRUE(broken) << broken.error();
  // The first pixel's alpha; this read sets off the decode that fails.
  EXPECT_EQ((*broken)->data()[3], 0);
  EXPECT_EQ((*broken)->pixels(), std::vector<std::uint8_t>(7 * 5 * 4, 0));
  // Two reads have happened by now, so a second attempt that logged again would show up here as a
  // second line.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("art x.png unreadable"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace engine
