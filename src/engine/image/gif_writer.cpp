/*
 * Encodes an animated GIF through giflib, which hands its output to a callback that collects it in
 * bytes_. The constructor writes the screen and the loop extension, AddFrame appends one image at
 * a time, and Finish closes the encoder and gives the bytes away. The first failure sets failed_,
 * which makes later calls return the stored reason. Finish ends the writer's use: gif_ is null
 * from then on.
 */
#include "engine/image/gif_writer.h"

#include <gif_lib.h>

#include <cstring>

namespace engine {
namespace {

struct MapDeleter {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// GIF colour tables hold a power of two of entries, at least two: 1 colour gives 2, 5 give 8 and
// 256 stay 256.
int PowerOfTwoAtLeast(std::size_t n) {
  int size = 2;
  while (static_cast<std::size_t>(size) < n) size *= 2;
  return size;
}

}  // namespace

GifWriter::GifWriter(int width, int height) : width_(width), height_(height) {
  int code = 0;
  // giflib keeps this pointer as UserData for Output, so the writer must stay at the same address
  // while the encoder is open.
  gif_ = EGifOpen(this, &GifWriter::Output, &code);
  if (!gif_) {
    Fail("cannot start the GIF", code);
    return;
  }
  // Selects GIF89a, which the extensions need. The version goes out with the screen descriptor, so
  // it is set first.
  EGifSetGifVersion(gif_, true);
  if (EGifPutScreenDesc(gif_, width, height, 8, 0, nullptr) == GIF_ERROR) {
    Fail("cannot write the screen", gif_->Error);
    return;
  }
  // Loop for ever.
  static const GifByteType loop[3] = {1, 0, 0};
  if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") == GIF_ERROR ||
      EGifPutExtensionBlock(gif_, 3, loop) == GIF_ERROR || EGifPutExtensionTrailer(gif_) == GIF_ERROR)
    Fail("cannot write the loop", gif_->Error);
}

GifWriter::~GifWriter() {
  // Runs only if Finish was not called. Closing still writes through Output, and bytes_ is alive
  // until this body ends.
  if (gif_) EGifCloseFile(gif_, nullptr);
}

int GifWriter::Output(GifFileType* gif, const std::uint8_t* data, int size) {
  auto* self = static_cast<GifWriter*>(gif->UserData);
  self->bytes_.insert(self->bytes_.end(), data, data + size);
  // Reporting fewer bytes than size would make giflib treat the write as failed.
  return size;
}

Error GifWriter::Fail(const std::string& what, int code) {
  failed_ = true;
  const char* reason = GifErrorString(code);
  error_ = what + (reason ? std::string(": ") + reason : std::string());
  return Error(error_);
}

Result<void> GifWriter::AddFrame(int left, int top, int w, int h, const std::uint8_t* indices,
                                 const std::vector<Rgb>& palette, int transparent, int delay) {
  if (failed_ || !gif_) return Error(error_);
  // A frame may touch the right and bottom edges exactly. A rejected frame fails the whole writer,
  // not just this call.
  if (w <= 0 || h <= 0 || left < 0 || top < 0 || left + w > width_ || top + h > height_ || palette.empty() ||
      palette.size() > 256 || transparent >= static_cast<int>(palette.size()))
    return Fail("a frame outside the picture or its palette", 0);
  GraphicsControlBlock gcb{};
  gcb.DisposalMode = DISPOSE_DO_NOT;
  gcb.UserInputFlag = false;
  gcb.DelayTime = delay;
  gcb.TransparentColor = transparent < 0 ? NO_TRANSPARENT_COLOR : transparent;
  GifByteType extension[4];
  const std::size_t n = EGifGCBToExtension(&gcb, extension);
  // The control extension applies to the image that follows it, so it has to come before the image
  // descriptor.
  if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), extension) == GIF_ERROR)
    return Fail("cannot write a frame's timing", gif_->Error);

  std::vector<GifColorType> colors(static_cast<std::size_t>(PowerOfTwoAtLeast(palette.size())));
  // Entries past the palette stay zero, which is black; they only fill the table up to its size.
  for (std::size_t i = 0; i < palette.size(); ++i) colors[i] = {palette[i][0], palette[i][1], palette[i][2]};
  std::unique_ptr<ColorMapObject, MapDeleter> map(
      GifMakeMapObject(static_cast<int>(colors.size()), colors.data()));
  if (!map) return Fail("out of memory for a palette", 0);
  if (EGifPutImageDesc(gif_, left, top, w, h, false, map.get()) == GIF_ERROR)
    return Fail("cannot write a frame", gif_->Error);
  for (int y = 0; y < h; ++y)
    if (EGifPutLine(gif_, const_cast<GifPixelType*>(indices + static_cast<std::size_t>(y) * w), w) ==
        GIF_ERROR)
      return Fail("cannot write a frame's pixels", gif_->Error);
  return {};
}

Result<std::vector<std::uint8_t>> GifWriter::Finish() {
  if (!gif_) return Error(error_);
  int code = 0;
  const int closed = EGifCloseFile(gif_, &code);
  // Cleared even if closing failed, so that the destructor does not close it a second time.
  gif_ = nullptr;
  if (closed == GIF_ERROR) Fail("cannot finish the GIF", code);
  if (failed_) return Error(error_);
  return std::move(bytes_);
}

}  // namespace engine
