/*
 * Replaces files by writing a hidden temporary beside the target and renaming it over the target,
 * and reads files back under a size limit. A write splits the path, streams the producer's pieces
 * through a buffer into the temporary, syncs and closes it, copies the old permissions, renames,
 * then syncs the folder. That order is what keeps a half-written file from appearing under the
 * target's name. Failures are reported from errno, so each message is built before another system
 * call can change it.
 */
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
    // Forgotten even when close fails: Linux frees the number anyway, and a second close could hit
    // a file opened since.
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

std::string ErrnoText(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// write may take fewer bytes than asked: if 60 of 100 go out, the next call starts at byte 60 with
// 40 left. On failure errno is left for the caller's message.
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
    // An empty folder would turn the temporary's name into "/.name...", which lies in the root
    // folder.
    folder = ".";
    base = path;
  } else {
    folder = slash == 0 ? "/" : path.substr(0, slash);
    base = path.substr(slash + 1);
  }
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

Result<void> AtomicFileWriter::WriteTemporary(const std::string& folder, const std::string& base,
                                              const Producer& produce, std::string& tempPath) {
  // Hidden and unique, so two writers never share a temporary file and folder listings skip it.
  std::string pattern = folder + "/." + base + ".tmp-XXXXXX";
  Fd fd(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!fd) {
    return Error(ErrnoText("cannot create a temporary file in", folder));
  }
  // mkostemp has filled in the X's in place. The path is handed out only now that the file exists,
  // so a non-empty tempPath tells the caller there is something to unlink.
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
    // With 60 KiB buffered, a 10 KiB piece flushes first and is then buffered alone. A piece of 64
    // KiB or more finds the buffer empty or empties it here, so the direct write below keeps the
    // bytes in order.
    if (buffer.size() + piece.size() > WRITE_BUFFER_BYTES && !flush()) return false;
    if (piece.size() >= WRITE_BUFFER_BYTES) {
      if (!WriteAll(fd.get(), piece)) writeFailed = true;
      return !writeFailed;
    }
    if (buffer.capacity() == 0) buffer.reserve(WRITE_BUFFER_BYTES);
    buffer.insert(buffer.end(), piece.begin(), piece.end());
    return true;
  };
  Result<void> produced = produce(sink);
  // Checked before the producer's own result, since a producer often fails only because the sink
  // refused a piece; the write error is the real cause.
  if (writeFailed || !flush()) {
    return Error(ErrnoText("cannot write", tempPath));
  }
  if (!produced) return produced;
  // Must come before the rename, or a power loss could leave the new name pointing at content that
  // never reached the disk.
  if (durability == Durability::Disk && SyncFile(fd.get()) != 0) {
    return Error(ErrnoText("cannot sync", tempPath));
  }
  // Closed by hand because the destructor would discard a late write error.
  if (fd.Close() != 0) {
    return Error(ErrnoText("cannot close", tempPath));
  }
  return {};
}

Result<void> AtomicFileWriter::Write(const std::string& path, std::span<const std::uint8_t> bytes) {
  // A piece the sink refuses is reported by the writer ("cannot write ..."), not by the producer.
  return Write(path, [bytes](const Sink& sink) -> Result<void> {
    (void)sink(bytes);
    return {};
  });
}

Result<void> AtomicFileWriter::Write(const std::string& path, const Producer& produce) {
  if (path.empty() || path.back() == '/') return Error("not a file path: \"" + path + "\"");
  std::string folder, base;
  SplitPath(path, folder, base);

  std::string tempPath;
  Result<void> written = WriteTemporary(folder, base, produce, tempPath);
  // Any failure after the temporary was created gets the second attempt, the producer's own
  // included. If none could be created, tempPath is empty and the error is returned at once.
  if (!written && !tempPath.empty()) {
    ::unlink(tempPath.c_str());
    // Cleared so that a second attempt that fails to create its file leaves no stale path to
    // unlink below.
    tempPath.clear();
    // One fresh attempt from the start: a new file, all bytes written again, a new fsync.
    written = WriteTemporary(folder, base, produce, tempPath);
  }
  if (!written) {
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
    return written;
  }

  // Keep the permissions of the file being replaced; a new file stays private to the user.
  struct stat old {};
  // The mask drops the file type bits: 0100644 becomes 0644. Done before the rename, so the
  // target's name never shows the temporary's private mode first.
  if (::stat(path.c_str(), &old) == 0) ::chmod(tempPath.c_str(), old.st_mode & 07777);

  if (::rename(tempPath.c_str(), path.c_str()) != 0) {
    // Built before unlink, which may overwrite errno.
    Error failed(ErrnoText("cannot replace", path));
    ::unlink(tempPath.c_str());
    return failed;
  }

  if (durability == Durability::Readers) return {};
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir || SyncFolder(dir.get()) != 0) {
    // The new content is in place, but the rename may not survive a power loss: say so.
    return Error(ErrnoText("cannot sync the folder", folder));
  }
  return {};
}

Result<void> WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes,
                             Durability durability) {
  AtomicFileWriter writer;
  writer.durability = durability;
  return writer.Write(path, bytes);
}

Result<void> WriteFileAtomic(const std::string& path, std::string_view text, Durability durability) {
  return WriteFileAtomic(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
      durability);
}

Result<void> WriteFileAtomic(const std::string& path, const AtomicFileWriter::Producer& produce,
                             Durability durability) {
  AtomicFileWriter writer;
  writer.durability = durability;
  return writer.Write(path, produce);
}

int RemoveLeftoverTemporaries(const std::string& folder) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return 0;
  constexpr std::string_view MARK = ".tmp-";
  constexpr std::size_t SUFFIX = 6;  // mkstemp's XXXXXX
  int removed = 0;
  while (const dirent* entry = ::readdir(dir.get())) {
    std::string_view name = entry->d_name;
    // The shortest match is 12 characters: the dot, the 5 of the mark and the 6 random ones.
    // Shorter names would make the subtraction below wrap around.
    if (name.size() < 1 + MARK.size() + SUFFIX || name.front() != '.') continue;
    // ".save.tmp-a1B2c3" has 16 characters, so the mark is looked for at 16 - 6 - 5 = 5.
    if (name.substr(name.size() - SUFFIX - MARK.size(), MARK.size()) != MARK) continue;
    std::string path = folder + "/" + std::string(name);
    struct stat st {};
    // lstat does not follow links, so a symbolic link with a matching name is left alone, as are
    // folders. Only files really removed are counted.
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

Result<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) {
    return Error(ErrnoText("cannot open", path));
  }
  struct stat st {};
  // Asks the open descriptor rather than the path, so the answer concerns the very file that is
  // read below.
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    return Error("not a regular file: " + path);
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    return Error(path + " is " + std::to_string(st.st_size) + " bytes, over the limit of " +
                 std::to_string(maxBytes));
  }
  std::vector<std::uint8_t> bytes;
  // The size only sets the reservation; the loop reads until end of file, so a file that changed
  // length since is still read to its end.
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t chunk[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Error(ErrnoText("cannot read", path));
    }
    if (n == 0) break;
    // The file may grow while it is read; the limit still holds.
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      return Error(path + " grew over the limit of " + std::to_string(maxBytes) + " bytes");
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

Result<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path) {
  // -1 as size_t is its largest value, which amounts to no limit.
  return ReadFileBytes(path, static_cast<std::size_t>(-1));
}

}  // namespace engine
