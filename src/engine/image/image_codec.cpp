/*
 * Moves images between files, encoded bytes and textures. Decoding goes from cheap checks to
 * costly ones: byte count, header, limits, structure and only then pixels, with PNG going to
 * ReadPng and JPEG to SDL_image. The deferred variant does the first three at once and leaves the
 * rest to a callback held by the texture. Textures keep the bottom row first, so rows are turned
 * over on the way in and again on the way out.
 */
#include "engine/image/image_codec.h"

#include <SDL_image.h>

#include <climits>
#include <cstring>

#include "engine/core/log.h"
#include "engine/files/atomic_file.h"
#include "engine/image/image_header.h"
#include "engine/image/png_reader.h"
#include "engine/image/vector_writer.h"

namespace engine {
namespace {

// SDL_image loads its PNG and JPEG libraries on first use; one init for the whole process.
void EnsureImageLibrary() {
  // The static's initialiser runs once, even with several threads arriving together. It yields
  // true after a failed init too, so the warning appears once and later calls go on to report
  // their own errors.
  static const bool ready = [] {
    const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
    int got = IMG_Init(wanted);
    if ((got & wanted) != wanted) Log::Warning(std::string("image library: ") + IMG_GetError());
    return true;
  }();
  (void)ready;
}

const char* FormatName(ImageFormat f) {
  return f == ImageFormat::Png ? "PNG" : "JPEG";
}

// Returns an empty string when the size is within the limits, otherwise the reason.
std::string CheckLimits(const ImageHeader& h, const ImageLimits& limits) {
  auto size = std::to_string(h.width) + " x " + std::to_string(h.height);
  if (h.width > limits.maxWidth || h.height > limits.maxHeight)
    return "image is " + size + " pixels, over the limit of " + std::to_string(limits.maxWidth) + " x " +
           std::to_string(limits.maxHeight);
  // Widened before multiplying so that large sides cannot overflow int. With the default limits
  // 4096 x 4096 is exactly 16777216 pixels and still passes.
  if (static_cast<long long>(h.width) * h.height > limits.maxPixels)
    return "image is " + size + " pixels, over the limit of " + std::to_string(limits.maxPixels) + " pixels";
  return {};
}

}  // namespace

Result<std::shared_ptr<Texture>> DecodeImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
  // The INT_MAX bound is there because SDL takes the length as an int, whatever maxBytes allows.
  if (bytes.size() > limits.maxBytes || bytes.size() > static_cast<std::size_t>(INT_MAX))
    return Error("image data is " + std::to_string(bytes.size()) + " bytes, over the limit of " +
                 std::to_string(limits.maxBytes) + " bytes");
  auto header = ReadImageHeader(bytes);
  if (!header) return Error(header.error());
  // Decided from the header alone, so a small file that claims a huge size never allocates.
  if (std::string over = CheckLimits(*header, limits); !over.empty()) return Error(over);
  // Then the whole file, so that the decoders never see a chunk or segment that runs past it.
  if (auto checked = CheckImageStructure(bytes, *header); !checked) return Error(checked.error());

  if (header->format == ImageFormat::Png) return ReadPng(bytes, header->width, header->height);

  EnsureImageLibrary();
  // The stream reads the caller's bytes in place, without a copy, so they must stay valid until
  // decoding is done.
  SdlRwOpsPtr in(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
  if (!in) return Error(std::string("cannot read image data: ") + SDL_GetError());
  // The JPEG loader itself: the generic one would try every format SDL_image knows.
  SdlSurfacePtr decoded(IMG_LoadJPG_RW(in.get()));
  if (!decoded)
    return Error(std::string("cannot decode ") + FormatName(header->format) + ": " + IMG_GetError());
  // The limits were checked against the header's size, so a picture of another size has not passed
  // them.
  if (decoded->w != header->width || decoded->h != header->height)
    return Error(std::string(FormatName(header->format)) + " decodes to a size other than its header says");

  // RGBA32 means the bytes R, G, B, A in memory order on any platform, which is the layout the
  // texture gets.
  SdlSurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return Error(std::string("cannot convert image to RGBA: ") + SDL_GetError());
  // Frees the first surface before the pixel buffer is allocated, so that two copies of the
  // picture exist at once rather than three.
  decoded.reset();

  const int w = rgba->w, h = rgba->h;
  // Surface rows may be padded to pitch bytes while texture rows are packed, so they are copied
  // one by one. With h = 3, image row 0 lands in texture row 2.
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
  std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(h));
  if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  // Images store rows top-down; textures keep the bottom row first.
  for (int y = 0; y < h; ++y)
    std::memcpy(&pixels[static_cast<std::size_t>(h - 1 - y) * rowBytes],
                src + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), rowBytes);
  if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
  return std::make_shared<Texture>(w, h, std::move(pixels));
}

Result<std::shared_ptr<Texture>> DecodeImageOnFirstUse(std::vector<std::uint8_t> bytes,
                                                       const ImageLimits& limits, std::string what) {
  if (bytes.size() > limits.maxBytes || bytes.size() > static_cast<std::size_t>(INT_MAX))
    return Error("image data is " + std::to_string(bytes.size()) + " bytes, over the limit of " +
                 std::to_string(limits.maxBytes) + " bytes");
  auto header = ReadImageHeader(bytes);
  if (!header) return Error(header.error());
  if (std::string over = CheckLimits(*header, limits); !over.empty()) return Error(over);
  // The callback owns the encoded bytes and passes them through DecodeImage, which repeats the
  // checks above and adds the structure check. The header's size is fixed here, before any pixel
  // exists.
  return std::make_shared<Texture>(
      header->width, header->height,
      [bytes = std::move(bytes), limits, what = std::move(what)]() -> std::vector<std::uint8_t> {
        auto texture = DecodeImage(bytes, limits);
        if (!texture) {
          Log::Warning(what + " unreadable: " + texture.error() + "; it stays empty");
          // The caller already has its texture by now, so a failure can only be logged and
          // answered with no pixels.
          return {};
        }
        return (*texture)->pixels();
      });
}

std::vector<std::uint8_t> EncodePng(const Texture& texture) {
  const int w = texture.width(), h = texture.height();
  // An empty texture gives an empty result without a log line; SavePngFile turns that into an
  // error.
  if (w <= 0 || h <= 0) return {};
  EnsureImageLibrary();
  SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    Log::Error(std::string("cannot encode PNG: ") + SDL_GetError());
    return {};
  }
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
  auto* dst = static_cast<std::uint8_t*>(surface->pixels);
  // The reverse of the copy in DecodeImage: the texture's last row becomes the image's first.
  for (int y = 0; y < h; ++y)
    std::memcpy(dst + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch),
                texture.data() + static_cast<std::size_t>(h - 1 - y) * rowBytes, rowBytes);

  std::vector<std::uint8_t> out;
  SdlRwOpsPtr writer = MakeVectorWriter(out);
  // The 0 tells SDL_image not to close the stream, because writer owns it and would otherwise
  // close it twice.
  if (!writer || IMG_SavePNG_RW(surface.get(), writer.get(), 0) != 0) {
    Log::Error(std::string("cannot encode PNG: ") + IMG_GetError());
    return {};
  }
  // Closes the stream while out is still in place, since the stream was made over it.
  writer.reset();
  return out;
}

Result<std::shared_ptr<Texture>> LoadImageFile(const std::string& path, const ImageLimits& limits) {
  auto bytes = ReadFileBytes(path, limits.maxBytes);
  if (!bytes) return Error(bytes.error());
  auto texture = DecodeImage(*bytes, limits);
  // DecodeImage sees only bytes, so the path is added to its reason here.
  if (!texture) return Error(path + ": " + texture.error());
  return texture;
}

Result<void> SavePngFile(const std::string& path, const Texture& texture) {
  std::vector<std::uint8_t> png = EncodePng(texture);
  if (png.empty()) return Error("cannot encode " + path + " as PNG");
  if (auto written = WriteFileAtomic(path, png); !written) {
    Error failed("cannot save " + path + ": " + written.error());
    Log::Error(failed.message());
    return failed;
  }
  return {};
}

}  // namespace engine
