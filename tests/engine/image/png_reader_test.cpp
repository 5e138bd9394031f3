// The PNG reader gives the very pixels SDL_image's loader and its conversion to RGBA give (what
// every texture was decoded with before): for every colour type, depth, transparency and
// interlacing, and for every PNG the game ships; where SDL_image mishandled a key colour, the
// file's own rule. Broken files are refused with a reason.

#include "engine/image/png_reader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/files/atomic_file.h"
#include "engine/image/image_codec.h"
#include "engine/image/image_header.h"

namespace engine {
namespace {

// SDL_image's decode and SDL's conversion to RGBA32, bottom row first as a texture keeps them.
std::vector<std::uint8_t> ReferencePixels(const std::vector<std::uint8_t>& png) {
  SDL_RWops* in = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  SDL_Surface* decoded = IMG_LoadPNG_RW(in);
  SDL_RWclose(in);
  if (!decoded) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out.data() + static_cast<std::size_t>(rgba->h - 1 - y) * row,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                row);
  SDL_FreeSurface(rgba);
  return out;
}

struct Variant {
  const char* name;
  int colorType;
  int depth;
  bool interlaced = false;
  // tRNS: for a palette the alpha of each entry; otherwise one colour made transparent.
  std::vector<png_byte> paletteAlpha = {};
  bool keyColour = false;
};

void Append(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

bool WriteRows(png_structp png, png_infop info, std::vector<std::uint8_t>& out, const Variant& v, int w,
               int h, png_bytepp rows, png_colorp palette, int entries, png_color_16p key) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, Append, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), v.depth, v.colorType,
               v.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (v.colorType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, entries);
  if (!v.paletteAlpha.empty())
    png_set_tRNS(png, info, v.paletteAlpha.data(), static_cast<int>(v.paletteAlpha.size()), nullptr);
  if (v.keyColour) png_set_tRNS(png, info, nullptr, 0, key);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

// A w x h image of the variant, its packed rows `samples` or noise through every value its depth
// allows; a keyed variant makes `key` (or else the first pixel's value) transparent.
std::vector<std::uint8_t> Encode(const Variant& v, int w, int h, std::vector<std::uint8_t> samples = {},
                                 std::optional<png_color_16> explicitKey = std::nullopt) {
  const int channels = v.colorType == PNG_COLOR_TYPE_RGB          ? 3
                       : v.colorType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                       : v.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                  : 1;
  const int bits = channels * v.depth;
  const std::size_t rowBytes = (static_cast<std::size_t>(w) * static_cast<std::size_t>(bits) + 7) / 8;
  std::vector<std::uint8_t> data = std::move(samples);
  if (data.empty()) {
    data.resize(rowBytes * static_cast<std::size_t>(h));
    std::uint32_t state = 2463534242u;
    for (auto& b : data) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      b = static_cast<std::uint8_t>(state);
    }
  }
  const int entries = v.colorType == PNG_COLOR_TYPE_PALETTE ? 1 << v.depth : 0;
  std::vector<png_color> palette(static_cast<std::size_t>(std::max(entries, 1)));
  for (int i = 0; i < entries; ++i)
    palette[static_cast<std::size_t>(i)] = {
        static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i * 11), static_cast<png_byte>(i * 5)};
  // The key is the first pixel's value, so some pixels take it.
  png_color_16 key{};
  if (v.keyColour) {
    const auto sample = [&](int i) -> png_uint_16 {
      return v.depth == 16 ? static_cast<png_uint_16>(data[static_cast<std::size_t>(2 * i)] << 8 |
                                                      data[static_cast<std::size_t>(2 * i + 1)])
                           : static_cast<png_uint_16>(data[static_cast<std::size_t>(i)] >> (8 - v.depth));
    };
    key.gray = sample(0);
    if (channels == 3) key = {0, sample(0), sample(1), sample(2), 0};
    if (explicitKey) key = *explicitKey;
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    rows[static_cast<std::size_t>(y)] = data.data() + static_cast<std::size_t>(y) * rowBytes;
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  const bool ok = WriteRows(png, info, out, v, w, h, rows.data(), palette.data(), entries, &key);
  png_destroy_write_struct(&png, &info);
  return ok ? out : std::vector<std::uint8_t>{};
}

TEST(PngReader, EveryKindOfPngDecodesAsSdlImageDecodedIt) {
  const std::vector<png_byte> oneClear = {255, 0, 255, 255};
  const std::vector<png_byte> partial = {255, 128, 0, 255, 64, 255, 255, 255, 10};
  const Variant variants[] = {
      {"gray 1", PNG_COLOR_TYPE_GRAY, 1},
      {"gray 2", PNG_COLOR_TYPE_GRAY, 2},
      {"gray 4", PNG_COLOR_TYPE_GRAY, 4},
      {"gray 8", PNG_COLOR_TYPE_GRAY, 8},
      {"gray 16", PNG_COLOR_TYPE_GRAY, 16},
      {"gray-alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
      {"gray-alpha 16", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
      {"rgb 8", PNG_COLOR_TYPE_RGB, 8},
      {"rgb 16", PNG_COLOR_TYPE_RGB, 16},
      {"rgb 8 keyed", PNG_COLOR_TYPE_RGB, 8, false, {}, true},
      {"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8},
      {"rgba 16", PNG_COLOR_TYPE_RGB_ALPHA, 16},
      {"palette 1", PNG_COLOR_TYPE_PALETTE, 1},
      {"palette 2", PNG_COLOR_TYPE_PALETTE, 2},
      {"palette 4", PNG_COLOR_TYPE_PALETTE, 4},
      {"palette 8", PNG_COLOR_TYPE_PALETTE, 8},
      {"palette 8, one entry clear", PNG_COLOR_TYPE_PALETTE, 8, false, oneClear},
      {"palette 4, partial alpha", PNG_COLOR_TYPE_PALETTE, 4, false, partial},
      {"rgba 8 interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
      {"palette 2 interlaced", PNG_COLOR_TYPE_PALETTE, 2, true},
      {"gray 16 interlaced", PNG_COLOR_TYPE_GRAY, 16, true},
  };
  for (const Variant& v : variants)
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{13, 7}, std::pair{64, 33}}) {
      SCOPED_TRACE(std::string(v.name) + " " + std::to_string(w) + "x" + std::to_string(h));
      const auto png = Encode(v, w, h);
      ASSERT_FALSE(png.empty());
      const auto expected = ReferencePixels(png);
      ASSERT_FALSE(expected.empty()) << IMG_GetError();
      const auto texture = ReadPng(png, w, h);
      ASSERT_TRUE(texture) << texture.error();
      EXPECT_EQ((*texture)->pixels(), expected);
    }
}

// Where SDL_image went wrong, the file's own rule holds: a gray key gave it colours from nowhere,
// and a 16-bit key never matched. Exactly the pixels whose samples equal the key are clear.
TEST(PngReader, AKeyColourClearsExactlyItsPixels) {
  struct Case {
    Variant variant;
    int width;
    std::vector<std::uint8_t> samples;
    png_color_16 key;
    std::vector<std::uint8_t> expected;  // top row first, as written
  } const cases[] = {
      {{"gray 8 keyed", PNG_COLOR_TYPE_GRAY, 8, false, {}, true},
       4,
       {10, 20, 10, 30},
       {0, 0, 0, 0, 10},
       {10, 10, 10, 0, 20, 20, 20, 255, 10, 10, 10, 0, 30, 30, 30, 255}},
      {{"gray 4 keyed", PNG_COLOR_TYPE_GRAY, 4, false, {}, true},
       4,
       {0x12, 0x1f},
       {0, 0, 0, 0, 1},
       {17, 17, 17, 0, 34, 34, 34, 255, 17, 17, 17, 0, 255, 255, 255, 255}},
      {{"rgb 16 keyed", PNG_COLOR_TYPE_RGB, 16, false, {}, true},
       2,
       {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0x12, 0xff, 0x56, 0x78, 0x9a, 0xbc},
       {0, 0x1234, 0x5678, 0x9abc, 0},
       {0x12, 0x56, 0x9a, 0, 0x12, 0x56, 0x9a, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant.name);
    const auto png = Encode(c.variant, c.width, 1, c.samples, c.key);
    const auto texture = ReadPng(png, c.width, 1);
    ASSERT_TRUE(texture) << texture.error();
    EXPECT_EQ((*texture)->pixels(), c.expected);
  }
}

TEST(PngReader, EveryShippedPngDecodesAsSdlImageDecodedIt) {
  int files = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(HUEVILLE_SOURCE_DIR) + "/assets")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
    SCOPED_TRACE(entry.path().string());
    auto bytes = ReadFileBytes(entry.path().string());
    ASSERT_TRUE(bytes);
    auto header = ReadImageHeader(*bytes);
    ASSERT_TRUE(header);
    const auto texture = ReadPng(*bytes, header->width, header->height);
    ASSERT_TRUE(texture) << texture.error();
    EXPECT_EQ((*texture)->pixels(), ReferencePixels(*bytes));
    ++files;
  }
  EXPECT_GT(files, 1000);
}

TEST(PngReader, BrokenFilesAreRefusedWithAReason) {
  const auto png = Encode({"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8}, 16, 16);
  // Cut short in its pixel data.
  const auto cut = ReadPng(std::span(png).first(png.size() / 2), 16, 16);
  EXPECT_FALSE(cut);
  EXPECT_NE(cut.error().find("cannot decode PNG"), std::string::npos) << cut.error();
  // A pixel byte flipped: the chunk's checksum no longer fits.
  auto damaged = png;
  damaged[damaged.size() - 20] ^= 0x55;
  EXPECT_FALSE(ReadPng(damaged, 16, 16));
  // Not the size the caller read from the header.
  const auto resized = ReadPng(png, 16, 17);
  EXPECT_FALSE(resized);
  EXPECT_NE(resized.error().find("size"), std::string::npos) << resized.error();
  // Through the codec as every texture is decoded.
  const auto decoded = DecodeImage(png, ImageLimits{});
  EXPECT_TRUE(decoded) << decoded.error();
}

}  // namespace
}  // namespace engine
