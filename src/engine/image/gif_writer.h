#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/result.h"

struct GifFileType;

namespace engine {

// An animated GIF built in memory, frame by frame, that loops for ever. Each frame is a rectangle
// of palette indices over what the frames before it left (no disposal), with its own palette of at
// most 256 colours, an optional transparent index (its pixels keep what lies below) and a delay.
class GifWriter {
 public:
  using Rgb = std::array<std::uint8_t, 3>;

  GifWriter(int width, int height);
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;
  ~GifWriter();

  // `indices` holds w x h entries, the top row first (GIF rows run downwards from `top`).
  // `delay` is in hundredths of a second; `transparent` is -1 for none. Fails when the frame does
  // not fit the picture or the palette, or the encoder failed; after a failure every call fails
  // with the reason of the last one.
  Result<void> AddFrame(int left, int top, int w, int h, const std::uint8_t* indices,
                        const std::vector<Rgb>& palette, int transparent, int delay);
  // The finished file; fails when a frame failed or the file could not be closed.
  Result<std::vector<std::uint8_t>> Finish();

 private:
  static int Output(GifFileType* gif, const std::uint8_t* data, int size);
  // Marks the writer failed and gives the reason.
  Error Fail(const std::string& what, int code);

  int width_, height_;
  GifFileType* gif_ = nullptr;
  std::vector<std::uint8_t> bytes_;
  std::string error_;
  bool failed_ = false;
};

}  // namespace engine
