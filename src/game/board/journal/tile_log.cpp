/*
 * Keeps lists of 32-bit tile indexes in a binary file: a header tying it to one picture name and
 * tile count, then blocks that each carry their own checksum. Read parses a file in one go, while
 * Open leaves a descriptor and an end offset at which Append writes. Both stop at the first block
 * that fails its checks, so damage costs that block and what follows it, but nothing before.
 */
#include "game/board/journal/tile_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/files/crc32.h"

namespace game {
namespace {

constexpr char MAGIC[4] = {'H', 'V', 'T', '1'};
// A block never holds more entries than this: a count beyond it is damage, not data.
constexpr std::uint32_t MAX_BLOCK = 1u << 20;
constexpr std::size_t MAX_NAME = 4096;

// Lowest byte first whatever the machine's own order, matching Get32: 0x01020304 is stored as 04
// 03 02 01.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t Get32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// A missing file counts as success with `exists` false, so callers can tell it from one that could
// not be opened or read.
bool ReadAll(const std::string& path, std::vector<std::uint8_t>& out, bool& exists) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  exists = fd >= 0;
  if (fd < 0) return errno == ENOENT;
  std::uint8_t chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      return n == 0;
    }
    out.insert(out.end(), chunk, chunk + n);
  }
}

// pwrite may take only part of the data, so the loop carries on from what was written. On failure
// some bytes may already be in the file.
bool WriteAt(int fd, const std::uint8_t* data, std::size_t size, std::uint64_t offset) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The length of the header at the start of `bytes` when it is this picture's; 0 when it is not.
std::size_t MatchHeader(const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& header) {
  // The whole header is compared byte for byte, so a different name, tile count or checksum fails
  // alike.
  if (bytes.size() < header.size() || !std::equal(header.begin(), header.end(), bytes.begin())) return 0;
  return header.size();
}

// Parses the blocks after the header; returns where the whole ones end.
std::size_t ReadBlocks(const std::vector<std::uint8_t>& bytes, std::size_t at,
                       std::vector<std::uint32_t>* entries, bool& damaged) {
  damaged = false;
  while (at < bytes.size()) {
    // Each block starts with 8 bytes, the count and the checksum; a shorter rest is a block cut
    // off while being written.
    if (bytes.size() - at < 8) {
      damaged = true;
      break;
    }
    const std::uint32_t count = Get32(&bytes[at]);
    const std::uint32_t crc = Get32(&bytes[at + 4]);
    // The count is checked against the bytes left before anything is read through it. The
    // subtraction cannot wrap, since at least 8 bytes remain here.
    if (count == 0 || count > MAX_BLOCK || bytes.size() - at - 8 < static_cast<std::size_t>(count) * 4) {
      damaged = true;
      break;
    }
    // The checksum covers the count and the entries but skips its own four bytes between them;
    // Append must compute it the same way.
    std::uint32_t check = TileLog::Crc32(&bytes[at], 4);
    check = TileLog::Crc32(&bytes[at + 8], static_cast<std::size_t>(count) * 4, check);
    if (check != crc) {
      damaged = true;
      break;
    }
    if (entries)
      for (std::uint32_t i = 0; i < count; ++i) entries->push_back(Get32(&bytes[at + 8 + 4 * i]));
    at += 8 + static_cast<std::size_t>(count) * 4;
  }
  return at;
}

}  // namespace

std::uint32_t TileLog::Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
  return engine::Crc32(data, size, crc);
}

// Magic, tile count, two-byte name length, name, then a checksum of all before it: a five-byte
// name gives 4 + 4 + 2 + 5 + 4 = 19 bytes.
std::vector<std::uint8_t> TileLog::Header(const std::string& pictureName, std::uint32_t tileCount) {
  std::vector<std::uint8_t> out(MAGIC, MAGIC + 4);
  Put32(out, tileCount);
  const std::size_t n = std::min(pictureName.size(), MAX_NAME);
  out.push_back(static_cast<std::uint8_t>(n & 0xff));
  out.push_back(static_cast<std::uint8_t>(n >> 8));
  out.insert(out.end(), pictureName.begin(), pictureName.begin() + static_cast<std::ptrdiff_t>(n));
  Put32(out, Crc32(out.data(), out.size()));
  return out;
}

TileLog::Contents TileLog::Read(const std::string& path, const std::string& pictureName,
                                std::uint32_t tileCount) {
  Contents contents;
  std::vector<std::uint8_t> bytes;
  if (!ReadAll(path, bytes, contents.exists)) {
    contents.status = ReadStatus::BadHeader;
    return contents;
  }
  // A missing or empty file is simply a log without entries and keeps the default status.
  if (!contents.exists || bytes.empty()) return contents;
  const std::size_t at = MatchHeader(bytes, Header(pictureName, tileCount));
  if (at == 0) {
    // A whole header of something else is another picture's log; anything less is damage.
    const bool whole = bytes.size() >= 14 && std::equal(MAGIC, MAGIC + 4, bytes.begin()) && [&] {
      // The length sits after the magic and the tile count, at bytes 8 and 9; 14 is the size of a
      // header with an empty name.
      const std::size_t n = bytes[8] | static_cast<std::size_t>(bytes[9]) << 8;
      return n <= MAX_NAME && bytes.size() >= 14 + n && Get32(&bytes[10 + n]) == Crc32(bytes.data(), 10 + n);
    }();
    contents.status = whole ? ReadStatus::OtherPicture : ReadStatus::BadHeader;
    return contents;
  }
  bool damaged = false;
  // Entries read before the damage stay in the result, so DamagedTail still comes with usable
  // contents.
  ReadBlocks(bytes, at, &contents.entries, damaged);
  if (damaged) contents.status = ReadStatus::DamagedTail;
  return contents;
}

TileLog::TileLog(TileLog&& other) noexcept {
  *this = std::move(other);
}

TileLog& TileLog::operator=(TileLog&& other) noexcept {
  if (this != &other) {
    Close();
    // The source is left with no descriptor, so its destructor cannot close the file now owned
    // here.
    fd_ = std::exchange(other.fd_, -1);
    headerSize_ = other.headerSize_;
    end_ = other.end_;
  }
  return *this;
}

TileLog::~TileLog() {
  Close();
}

void TileLog::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool TileLog::Open(const std::string& path, const std::string& pictureName, std::uint32_t tileCount,
                   bool keep) {
  Close();
  const std::vector<std::uint8_t> header = Header(pictureName, tileCount);
  std::vector<std::uint8_t> bytes;
  bool exists = false;
  std::size_t end = 0;
  // With `keep` false, or a file that is unreadable or has another header, `end` stays 0 and the
  // log is started afresh.
  if (keep && ReadAll(path, bytes, exists) && MatchHeader(bytes, header) != 0) {
    bool damaged = false;
    // At least the header's size even when no block is whole, so 0 can only mean a fresh start.
    end = ReadBlocks(bytes, header.size(), nullptr, damaged);
  }
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) return false;
  headerSize_ = header.size();
  if (end == 0) {
    // Started afresh: the header, then nothing.
    if (!WriteAt(fd_, header.data(), header.size(), 0) ||
        ::ftruncate(fd_, static_cast<off_t>(header.size())) != 0) {
      Close();
      return false;
    }
    end = header.size();
  } else if (end < bytes.size()) {
    // The damaged tail goes, so the next block follows the last whole one. Should the cut fail,
    // the next block is written over the tail all the same.
    [[maybe_unused]] const int cut = ::ftruncate(fd_, static_cast<off_t>(end));
  }
  end_ = end;
  return true;
}

// With nothing to write, the result just tells whether the log is open. Longer lists are split so
// that no block exceeds what ReadBlocks accepts.
bool TileLog::Append(const std::uint32_t* entries, std::size_t count) {
  if (fd_ < 0 || count == 0) return fd_ >= 0;
  bool ok = true;
  for (std::size_t start = 0; start < count && ok; start += MAX_BLOCK) {
    const std::size_t n = std::min<std::size_t>(MAX_BLOCK, count - start);
    buffer_.clear();
    buffer_.reserve(8 + n * 4);
    Put32(buffer_, static_cast<std::uint32_t>(n));
    // Holds the checksum's place until the entries are in; three entries make a block of 8 + 12 =
    // 20 bytes.
    Put32(buffer_, 0);
    for (std::size_t i = 0; i < n; ++i) Put32(buffer_, entries[start + i]);
    std::uint32_t crc = Crc32(buffer_.data(), 4);
    crc = Crc32(buffer_.data() + 8, n * 4, crc);
    for (int i = 0; i < 4; ++i) buffer_[4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    ok = WriteAt(fd_, buffer_.data(), buffer_.size(), end_);
    // The end moves only past a fully written block, so the next append overwrites whatever a
    // failed one left behind.
    if (ok) end_ += buffer_.size();
  }
  return ok;
}

// Drops the blocks but keeps the header, so the open log can take new entries at once; if the cut
// fails, the end stays where it was.
bool TileLog::Truncate() {
  if (fd_ < 0) return false;
  if (::ftruncate(fd_, static_cast<off_t>(headerSize_)) != 0) return false;
  end_ = headerSize_;
  return true;
}

}  // namespace game
