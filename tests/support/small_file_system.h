#pragma once

// A small file system of its own for tests of a full disk and a read-only data folder: a tmpfs of
// a few hundred kilobytes mounted on a fresh folder. Mounting needs root; elsewhere `available()`
// is false and `why()` says so, for the test's skip line.

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace hueville_test {

class SmallFileSystem {
 public:
  explicit SmallFileSystem(std::size_t bytes = 512 * 1024) {
    std::string pattern = (std::filesystem::temp_directory_path() / "hueville-fs-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      why_ = "cannot make a folder to mount on";
      return;
    }
    path_ = pattern;
    if (::geteuid() != 0) {
      why_ = "not root: no tmpfs can be mounted for this test";
      return;
    }
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  ~SmallFileSystem() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }

  bool available() const { return mounted_; }
  const std::string& why() const { return why_; }
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

  // Fills every free block with one file (`filler`), so the next write fails with ENOSPC.
  void Fill() {
    std::ofstream out(File(FILLER), std::ios::binary | std::ios::app);
    const std::string block(4096, 'x');
    while (out.write(block.data(), block.size())) {
    }
    out.close();
    // tmpfs may leave part of a page: fill it byte by byte.
    std::ofstream tail(File(FILLER), std::ios::binary | std::ios::app);
    while (tail.put('x')) tail.flush();
  }
  void Free() {
    std::error_code ec;
    std::filesystem::remove(File(FILLER), ec);
  }
  bool SetReadOnly(bool readOnly) {
    unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return ::mount("tmpfs", path_.c_str(), "tmpfs", flags, nullptr) == 0;
  }
  std::uintmax_t FreeBytes() const {
    struct statvfs fs {};
    ::statvfs(path_.c_str(), &fs);
    return static_cast<std::uintmax_t>(fs.f_bavail) * fs.f_frsize;
  }

 private:
  static constexpr const char* FILLER = "filler";
  std::string path_;
  std::string why_;
  bool mounted_ = false;
};

}  // namespace hueville_test
