#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// A file of tile indices for one picture, written by appending, read back as far as it is whole.
//
//   header  "HVT1"  u32 tile count  u16 name length  name bytes  u32 crc of the header before it
//   block   u32 entry count  u32 crc of the count and the entries  u32 entry x count
//
// All numbers little-endian. A write cut short (a kill in the middle of an append) leaves a block
// whose count or crc does not match: reading stops there, so a damaged tail loses only that tail.
class TileLog {
 public:
  enum class ReadStatus {
    Ok,            // every block whole (or no file at all)
    DamagedTail,   // the blocks up to a damaged one are read; the rest is left out
    OtherPicture,  // the header names another picture or tile count: nothing is read
    BadHeader,     // no readable header: nothing is read
  };
  struct Contents {
    ReadStatus status = ReadStatus::Ok;
    std::vector<std::uint32_t> entries;
    bool exists = false;
  };

  // Reads the file at `path` as a log of `pictureName` with `tileCount` tiles. Entries are given
  // as written; the caller checks them against the picture.
  static Contents Read(const std::string& path, const std::string& pictureName, std::uint32_t tileCount);

  TileLog() = default;
  TileLog(const TileLog&) = delete;
  TileLog& operator=(const TileLog&) = delete;
  TileLog(TileLog&& other) noexcept;
  TileLog& operator=(TileLog&& other) noexcept;
  ~TileLog();

  // Opens `path` for appending; a file that does not start with this picture's header (missing,
  // empty, another picture, damaged) is started afresh. With `keep` false the file is emptied
  // down to its header whatever it held. False when the file cannot be opened or written.
  bool Open(const std::string& path, const std::string& pictureName, std::uint32_t tileCount, bool keep);
  bool isOpen() const { return fd_ >= 0; }
  // One block of `count` entries, in one write. A block the disk refused is reported false; what
  // was appended before stays readable.
  bool Append(const std::uint32_t* entries, std::size_t count);
  // Back to the header alone.
  bool Truncate();
  void Close();

  static std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
  static std::vector<std::uint8_t> Header(const std::string& pictureName, std::uint32_t tileCount);

 private:
  int fd_ = -1;
  std::uint64_t headerSize_ = 0;
  // Where the whole blocks end: a block cut short is overwritten by the next append.
  std::uint64_t end_ = 0;
  std::vector<std::uint8_t> buffer_;
};

}  // namespace game
