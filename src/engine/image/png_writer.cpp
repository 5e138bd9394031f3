#include "engine/image/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "engine/task/job_queue.h"

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 8> SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint8_t FILTER_UP = 2;
// Below this many bytes of rows a share is not worth handing out.
constexpr std::size_t MIN_SHARE_BYTES = 256 * 1024;
// Several shares a thread, so a worker that a loaded machine holds back leaves its part to the
// others instead of keeping the screenshot waiting.
constexpr int SHARES_PER_THREAD = 4;

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::uint8_t* data,
              std::size_t size) {
  PutU32(out, static_cast<std::uint32_t>(size));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data, data + size);
  const uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(4 + size));
  PutU32(out, static_cast<std::uint32_t>(crc));
}

// One share of the zlib stream: rows [begin, end) of the image top-down, filtered and deflated as
// raw deflate blocks. The first share carries the zlib header, the last the end of the stream;
// the others end on a byte boundary (a sync flush) so the shares join into one stream.
struct Share {
  int begin = 0, end = 0;
  bool first = false, last = false;
  std::vector<std::uint8_t> deflated;
  uLong adler = 1;
  uLong filteredBytes = 0;
};

// Rows are filtered and deflated a block at a time through one small buffer: a whole screen's
// filtered copy (and an output sized for the worst case) would be fresh memory that every
// screenshot faults in page by page, which cost more than the deflating.
constexpr int ROWS_PER_BLOCK = 32;

void DeflateShare(const Texture& texture, int level, Share& share) {
  const int w = texture.width(), h = texture.height();
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
  const std::size_t blockRows = static_cast<std::size_t>(std::min(ROWS_PER_BLOCK, share.end - share.begin));
  std::vector<std::uint8_t> filtered((rowBytes + 1) * blockRows);

  z_stream z{};
  deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // Screens deflate to a small part of their size; the output grows when one does not.
  share.deflated.resize(std::max<std::size_t>(
      64 * 1024, (rowBytes + 1) * static_cast<std::size_t>(share.end - share.begin) / 16));
  z.next_out = share.deflated.data();
  z.avail_out = static_cast<uInt>(share.deflated.size());
  share.adler = 1;
  share.filteredBytes = 0;

  for (int blockBegin = share.begin; blockBegin < share.end; blockBegin += ROWS_PER_BLOCK) {
    const int blockEnd = std::min(share.end, blockBegin + ROWS_PER_BLOCK);
    for (int y = blockBegin; y < blockEnd; ++y) {
      // Textures keep the bottom row first; a PNG starts at the top.
      const std::uint8_t* row = texture.data() + static_cast<std::size_t>(h - 1 - y) * rowBytes;
      std::uint8_t* out = filtered.data() + static_cast<std::size_t>(y - blockBegin) * (rowBytes + 1);
      out[0] = FILTER_UP;
      if (y == 0) {
        std::memcpy(out + 1, row, rowBytes);
      } else {
        const std::uint8_t* above = row + rowBytes;
        for (std::size_t i = 0; i < rowBytes; ++i) out[1 + i] = static_cast<std::uint8_t>(row[i] - above[i]);
      }
    }
    const uInt bytes = static_cast<uInt>((rowBytes + 1) * static_cast<std::size_t>(blockEnd - blockBegin));
    share.adler = adler32(share.adler, filtered.data(), bytes);
    share.filteredBytes += bytes;
    const bool lastBlock = blockEnd == share.end;
    const int flush = !lastBlock ? Z_NO_FLUSH : share.last ? Z_FINISH : Z_SYNC_FLUSH;
    z.next_in = filtered.data();
    z.avail_in = bytes;
    for (;;) {
      const int result = deflate(&z, flush);
      const bool done = flush == Z_FINISH ? result == Z_STREAM_END : z.avail_in == 0 && z.avail_out > 0;
      if (done || (result != Z_OK && result != Z_BUF_ERROR)) break;
      const std::size_t used = share.deflated.size() - z.avail_out;
      share.deflated.resize(share.deflated.size() * 2);
      z.next_out = share.deflated.data() + used;
      z.avail_out = static_cast<uInt>(share.deflated.size() - used);
    }
  }
  share.deflated.resize(z.total_out);
  deflateEnd(&z);
}

}  // namespace

std::vector<std::uint8_t> WritePng(const Texture& texture, PngEffort effort, JobQueue* queue) {
  const int w = texture.width(), h = texture.height();
  if (w <= 0 || h <= 0) return {};
  const int level = effort == PngEffort::Fast ? 1 : Z_DEFAULT_COMPRESSION;
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4 + 1;

  int shareCount = 1;
  if (queue && queue->threaded())
    shareCount = static_cast<int>(std::clamp<std::size_t>(
        rowBytes * static_cast<std::size_t>(h) / MIN_SHARE_BYTES, 1,
        static_cast<std::size_t>(std::min((queue->workers() + 1) * SHARES_PER_THREAD, h))));
  std::vector<Share> shares(static_cast<std::size_t>(shareCount));
  for (int i = 0; i < shareCount; ++i) {
    Share& s = shares[static_cast<std::size_t>(i)];
    s.begin = h * i / shareCount;
    s.end = h * (i + 1) / shareCount;
    s.first = i == 0;
    s.last = i == shareCount - 1;
  }
  if (shareCount == 1)
    DeflateShare(texture, level, shares[0]);
  else
    queue->ParallelFor(shareCount,
                       [&](int i) { DeflateShare(texture, level, shares[static_cast<std::size_t>(i)]); });

  std::vector<std::uint8_t> out(SIGNATURE.begin(), SIGNATURE.end());
  std::array<std::uint8_t, 13> header{};
  for (int i = 0; i < 4; ++i) {
    header[static_cast<std::size_t>(i)] =
        static_cast<std::uint8_t>(static_cast<std::uint32_t>(w) >> (24 - 8 * i));
    header[static_cast<std::size_t>(4 + i)] =
        static_cast<std::uint8_t>(static_cast<std::uint32_t>(h) >> (24 - 8 * i));
  }
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  PutChunk(out, "IHDR", header.data(), header.size());

  uLong adler = 1;
  for (Share& s : shares) {
    adler = s.first ? s.adler : adler32_combine(adler, s.adler, static_cast<z_off_t>(s.filteredBytes));
    std::vector<std::uint8_t> data;
    if (s.first) data = {0x78, static_cast<std::uint8_t>(level == 1 ? 0x01 : 0x9c)};
    data.insert(data.end(), s.deflated.begin(), s.deflated.end());
    if (s.last)
      for (int shift = 24; shift >= 0; shift -= 8) data.push_back(static_cast<std::uint8_t>(adler >> shift));
    PutChunk(out, "IDAT", data.data(), data.size());
  }
  PutChunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace engine
