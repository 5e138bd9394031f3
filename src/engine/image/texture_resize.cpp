#include "engine/image/texture_resize.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/task/job_queue.h"

namespace engine {
namespace {

// Below this many output pixels handing out shares costs more than the copy itself (a grid of
// 66 x 66 is about 20 microseconds of work).
constexpr long long SHARED_MIN_PIXELS = 128 * 128;
// A few shares per thread, so a thread that starts late (or never) leaves little for the others.
constexpr int SHARES_PER_THREAD = 4;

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

void ResizeNearest(Texture& texture, int width, int height, JobQueue* queue) {
  const int sourceWidth = texture.width(), sourceHeight = texture.height();
  if (width < 1 || height < 1 || sourceWidth < 1 || sourceHeight < 1) return;
  if (width == sourceWidth && height == sourceHeight) return;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  const std::uint8_t* source = texture.data();

  int shares = 1;
  if (queue && queue->threaded() && static_cast<long long>(width) * height >= SHARED_MIN_PIXELS)
    shares = std::min(height, (queue->workers() + 1) * SHARES_PER_THREAD);
  if (shares <= 1) {
    ResizeNearestRows(source, sourceWidth, sourceHeight, out.data(), width, height, 0, height);
  } else {
    const int rowsEach = height / shares, extra = height % shares;
    queue->ParallelFor(shares, [&](int share) {
      const int begin = share * rowsEach + std::min(share, extra);
      const int end = begin + rowsEach + (share < extra ? 1 : 0);
      ResizeNearestRows(source, sourceWidth, sourceHeight, out.data(), width, height, begin, end);
    });
  }
  texture.Replace(width, height, std::move(out));
}

}  // namespace engine
