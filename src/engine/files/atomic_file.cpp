#include "engine/files/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace engine {
namespace {

// Owns a POSIX file descriptor.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { Close(); }
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Close errors matter for written files (NFS and quota report late), so they are returned.
  int Close() {
    if (fd_ < 0) return 0;
    int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

std::string ErrnoText(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

void SplitPath(const std::string& path, std::string& folder, std::string& base) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    folder = ".";
    base = path;
  } else {
    folder = slash == 0 ? "/" : path.substr(0, slash);
    base = path.substr(slash + 1);
  }
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

int AtomicFileWriter::SyncFile(int fd) {
  return ::fsync(fd);
}
int AtomicFileWriter::SyncFolder(int fd) {
  return ::fsync(fd);
}

// Pieces go to the file through a buffer of this size: a producer may hand over many small ones.
constexpr std::size_t WRITE_BUFFER_BYTES = 64 * 1024;

bool AtomicFileWriter::WriteTemporary(const std::string& folder, const std::string& base,
                                      const Producer& produce, std::string& tempPath, std::string& reason) {
  // Hidden and unique, so two writers never share a temporary file and folder listings skip it.
  std::string pattern = folder + "/." + base + ".tmp-XXXXXX";
  Fd fd(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!fd) {
    reason = ErrnoText("cannot create a temporary file in", folder);
    return false;
  }
  tempPath = pattern;
  std::vector<std::uint8_t> buffer;
  bool writeFailed = false;
  auto flush = [&] {
    if (!writeFailed && !WriteAll(fd.get(), buffer)) writeFailed = true;
    buffer.clear();
    return !writeFailed;
  };
  const Sink sink = [&](std::span<const std::uint8_t> piece) {
    if (writeFailed) return false;
    if (buffer.size() + piece.size() > WRITE_BUFFER_BYTES && !flush()) return false;
    if (piece.size() >= WRITE_BUFFER_BYTES) {
      if (!WriteAll(fd.get(), piece)) writeFailed = true;
      return !writeFailed;
    }
    if (buffer.capacity() == 0) buffer.reserve(WRITE_BUFFER_BYTES);
    buffer.insert(buffer.end(), piece.begin(), piece.end());
    return true;
  };
  std::string produceReason;
  const bool produced = produce(sink, &produceReason);
  if (writeFailed || !flush()) {
    reason = ErrnoText("cannot write", tempPath);
    return false;
  }
  if (!produced) {
    reason = produceReason;
    return false;
  }
  if (durability == Durability::Disk && SyncFile(fd.get()) != 0) {
    reason = ErrnoText("cannot sync", tempPath);
    return false;
  }
  if (fd.Close() != 0) {
    reason = ErrnoText("cannot close", tempPath);
    return false;
  }
  return true;
}

bool AtomicFileWriter::Write(const std::string& path, std::span<const std::uint8_t> bytes,
                             std::string* error) {
  return Write(
      path, [bytes](const Sink& sink, std::string*) { return sink(bytes); }, error);
}

bool AtomicFileWriter::Write(const std::string& path, const Producer& produce, std::string* error) {
  if (path.empty() || path.back() == '/') {
    SetError(error, "not a file path: \"" + path + "\"");
    return false;
  }
  std::string folder, base;
  SplitPath(path, folder, base);

  std::string tempPath, reason;
  bool written = WriteTemporary(folder, base, produce, tempPath, reason);
  if (!written && !tempPath.empty()) {
    ::unlink(tempPath.c_str());
    tempPath.clear();
    // One fresh attempt from the start: a new file, all bytes written again, a new fsync.
    written = WriteTemporary(folder, base, produce, tempPath, reason);
  }
  if (!written) {
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
    SetError(error, reason);
    return false;
  }

  // Keep the permissions of the file being replaced; a new file stays private to the user.
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) ::chmod(tempPath.c_str(), old.st_mode & 07777);

  if (::rename(tempPath.c_str(), path.c_str()) != 0) {
    SetError(error, ErrnoText("cannot replace", path));
    ::unlink(tempPath.c_str());
    return false;
  }

  if (durability == Durability::Readers) return true;
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir || SyncFolder(dir.get()) != 0) {
    // The new content is in place, but the rename may not survive a power loss: say so.
    SetError(error, ErrnoText("cannot sync the folder", folder));
    return false;
  }
  return true;
}

bool WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error,
                     Durability durability) {
  AtomicFileWriter writer;
  writer.durability = durability;
  return writer.Write(path, bytes, error);
}

bool WriteFileAtomic(const std::string& path, std::string_view text, std::string* error,
                     Durability durability) {
  return WriteFileAtomic(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
      error, durability);
}

bool WriteFileAtomic(const std::string& path, const AtomicFileWriter::Producer& produce, std::string* error,
                     Durability durability) {
  AtomicFileWriter writer;
  writer.durability = durability;
  return writer.Write(path, produce, error);
}

int RemoveLeftoverTemporaries(const std::string& folder) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return 0;
  constexpr std::string_view MARK = ".tmp-";
  constexpr std::size_t SUFFIX = 6;  // mkstemp's XXXXXX
  int removed = 0;
  while (const dirent* entry = ::readdir(dir.get())) {
    std::string_view name = entry->d_name;
    if (name.size() < 1 + MARK.size() + SUFFIX || name.front() != '.') continue;
    if (name.substr(name.size() - SUFFIX - MARK.size(), MARK.size()) != MARK) continue;
    std::string path = folder + "/" + std::string(name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path, std::size_t maxBytes,
                                                       std::string* error) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) {
    SetError(error, ErrnoText("cannot open", path));
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    SetError(error, "not a regular file: " + path);
    return std::nullopt;
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    SetError(error, path + " is " + std::to_string(st.st_size) + " bytes, over the limit of " +
                        std::to_string(maxBytes));
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t chunk[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, ErrnoText("cannot read", path));
      return std::nullopt;
    }
    if (n == 0) break;
    // The file may grow while it is read; the limit still holds.
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      SetError(error, path + " grew over the limit of " + std::to_string(maxBytes) + " bytes");
      return std::nullopt;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path) {
  return ReadFileBytes(path, static_cast<std::size_t>(-1), nullptr);
}

}  // namespace engine
