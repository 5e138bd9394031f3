#include "engine/image/png_reader.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// What libpng's callbacks reach: the bytes still to read and the first error's text.
struct Source {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t at = 0;
  char error[160] = {};
};

void Read(png_structp png, png_bytep out, png_size_t count) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  if (count > source->size - source->at) png_error(png, "the data ends early");
  std::memcpy(out, source->data + source->at, count);
  source->at += count;
}

[[noreturn]] void Fail(png_structp png, png_const_charp message) {
  auto* source = static_cast<Source*>(png_get_error_ptr(png));
  std::strncpy(source->error, message ? message : "unknown error", sizeof source->error - 1);
  png_longjmp(png, 1);
}

void Warn(png_structp, png_const_charp) {}

// libpng reports errors by a long jump back here, so nothing in this frame may need a destructor:
// the rows and the pixels belong to the caller.
bool ReadRows(png_structp png, png_infop info, png_bytepp rows, int width, int height, Source& source) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &source, Read);
  png_read_info(png, info);
  if (static_cast<int>(png_get_image_width(png, info)) != width ||
      static_cast<int>(png_get_image_height(png, info)) != height) {
    std::strncpy(source.error, "decodes to a size other than its header says", sizeof source.error - 1);
    return false;
  }
  const int type = png_get_color_type(png, info);
  const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  // Eight bits of red, green, blue and alpha per pixel, whatever the file holds.
  png_set_expand(png);
  png_set_strip_16(png);
  if ((type & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  if ((type & PNG_COLOR_MASK_ALPHA) == 0 && !transparency) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) {
    std::strncpy(source.error, "does not expand to 8-bit RGBA", sizeof source.error - 1);
    return false;
  }
  png_read_image(png, rows);
  return true;
}

}  // namespace

Result<std::shared_ptr<Texture>> ReadPng(std::span<const std::uint8_t> bytes, int width, int height) {
  if (width <= 0 || height <= 0) return Error("PNG has no pixels");
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
  // Files store rows top-down; textures keep the bottom row first.
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    rows[static_cast<std::size_t>(y)] = pixels.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes;

  Source source;
  source.data = bytes.data();
  source.size = bytes.size();
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, Fail, Warn);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  if (info) {
    ok = ReadRows(png, info, rows.data(), width, height, source);
  } else {
    std::strncpy(source.error, "out of memory", sizeof source.error - 1);
  }
  png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
  if (!ok) return Error(std::string("cannot decode PNG: ") + source.error);
  return std::make_shared<Texture>(width, height, std::move(pixels));
}

}  // namespace engine
