/*
 * Resizes by copying the nearest source pixel into a new buffer, then swaps that buffer into the
 * texture. Large outputs are cut into consecutive row ranges, one per thread, with the calling
 * thread taking the last. The ranges do not overlap and the source is only read, so the threads
 * need no lock.
 */
#include "engine/image/texture_resize.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Below this many output pixels starting threads costs more than the copy itself (a grid of
// 66 x 66 is about 20 microseconds of work).
constexpr long long THREADED_MIN_PIXELS = 128 * 128;

}  // namespace

// Writes only rows rowBegin to rowEnd - 1, although `out` points at the start of the whole output.
// Width and height must be at least 1.
void ResizeNearestRows(const std::uint8_t* source, int sourceWidth, int sourceHeight, std::uint8_t* out,
                       int width, int height, int rowBegin, int rowEnd) {
  // The source column of each output column, once per call rather than per row.
  std::vector<std::size_t> column(static_cast<std::size_t>(width));
  // From 4 columns to 6, x = 0..5 picks columns 0, 0, 1, 2, 2, 3, kept as byte offsets 0, 0, 4, 8,
  // 8, 12. Rounding down keeps the result below sourceWidth.
  for (int x = 0; x < width; ++x)
    column[static_cast<std::size_t>(x)] =
        static_cast<std::size_t>(static_cast<long long>(x) * sourceWidth / width) * 4;
  for (int y = rowBegin; y < rowEnd; ++y) {
    const auto sy = static_cast<std::size_t>(static_cast<long long>(y) * sourceHeight / height);
    const std::uint8_t* row = source + sy * static_cast<std::size_t>(sourceWidth) * 4;
    std::uint8_t* dst = out + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
    for (int x = 0; x < width; ++x) std::memcpy(dst + static_cast<std::size_t>(x) * 4, row + column[x], 4);
  }
}

void ResizeNearest(Texture& texture, int width, int height) {
  const int sourceWidth = texture.width(), sourceHeight = texture.height();
  if (width < 1 || height < 1 || sourceWidth < 1 || sourceHeight < 1) return;
  if (width == sourceWidth && height == sourceHeight) return;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  const std::uint8_t* source = texture.data();

  // hardware_concurrency() may return 0 when the count is unknown.
  unsigned processors = std::max(1u, std::thread::hardware_concurrency());
  if (static_cast<long long>(width) * height < THREADED_MIN_PIXELS) processors = 1;
  // No more workers than rows, so each gets at least one.
  const int workers = static_cast<int>(std::min<unsigned>(processors, static_cast<unsigned>(height)));
  if (workers <= 1) {
    ResizeNearestRows(source, sourceWidth, sourceHeight, out.data(), width, height, 0, height);
  } else {
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(workers) - 1);
    // The first `extra` workers take one row more: 10 rows over 4 workers give 3, 3, 2, 2.
    const int rowsEach = height / workers, extra = height % workers;
    int begin = 0;
    int mainBegin = 0, mainEnd = 0;
    for (int w = 0; w < workers; ++w) {
      const int end = begin + rowsEach + (w < extra ? 1 : 0);
      if (w == workers - 1) {
        // The calling thread takes the last share instead of waiting idle.
        mainBegin = begin;
        mainEnd = end;
      } else {
        threads.emplace_back(ResizeNearestRows, source, sourceWidth, sourceHeight, out.data(), width, height,
                             begin, end);
      }
      begin = end;
    }
    ResizeNearestRows(source, sourceWidth, sourceHeight, out.data(), width, height, mainBegin, mainEnd);
    // Must finish before Replace, which releases the source buffer the threads read.
    for (std::thread& t : threads) t.join();
  }
  texture.Replace(width, height, std::move(out));
}

}  // namespace engine
