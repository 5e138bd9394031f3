#include "engine/core/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

std::string EscapeControlCharacters(std::string_view text) {
  static constexpr char HEX[] = "0123456789abcdef";
  auto control = [&](std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return 1;
    // U+0080 .. U+009F in UTF-8: C2 80 .. C2 9F.
    if (c == 0xC2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return 2;
    }
    return 0;
  };
  std::size_t i = 0;
  while (i < text.size() && control(i) == 0) ++i;
  if (i == text.size()) return std::string(text);
  std::string out(text.substr(0, i));
  while (i < text.size()) {
    const int n = control(i);
    if (n == 0) {
      out += text[i++];
      continue;
    }
    for (int k = 0; k < n; ++k, ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      out += "\\x";
      out += HEX[c >> 4];
      out += HEX[c & 0xF];
    }
  }
  return out;
}

}  // namespace engine

namespace engine::Log {
namespace {

// The log file as a plain descriptor, one write per line: a line the disk refuses is dropped and
// counted, and the next line tries again, so the log resumes by itself once space returns (a
// stdio stream would keep its error and buffer, and stop for good).
class LogFile {
 public:
  LogFile() = default;
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  ~LogFile() { Close(); }

  bool Open(const std::string& path) {
    Close();
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    dropped_ = 0;
    return fd_ >= 0;
  }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  explicit operator bool() const { return fd_ >= 0; }

  void WriteLine(const std::string& line) {
    if (dropped_ > 0) {
      const std::string gap =
          "warning: " + std::to_string(dropped_) + " log line(s) lost: the disk refused them\n";
      if (!WriteAll(gap)) {
        ++dropped_;
        return;
      }
      dropped_ = 0;
    }
    if (!WriteAll(line)) ++dropped_;
  }

 private:
  // A line is written whole or not at all as far as the reader can tell: a cut write is ended with
  // a newline when the rest is refused, so the next line starts on its own.
  bool WriteAll(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
      ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (done > 0) {
          ssize_t ignored = ::write(fd_, "\n", 1);
          (void)ignored;
        }
        return false;
      }
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

  int fd_ = -1;
  long long dropped_ = 0;
};

struct LogSinks {
  std::mutex mutex;
  LogFile file;
  bool toStderr = true;
  int nextListener = 0;
  std::map<int, std::function<void(LogLevel, std::string_view)>> listeners;
};

LogSinks& Sinks() {
  static LogSinks sinks;
  return sinks;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
    case LogLevel::Info:
      break;
  }
  return "";
}

}  // namespace

void Write(LogLevel level, std::string_view text) {
  const std::string escaped = EscapeControlCharacters(text);
  const std::string_view line = escaped;
  auto& s = Sinks();
  std::lock_guard lock(s.mutex);
  if (s.toStderr) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
  if (s.file) s.file.WriteLine(std::string(Prefix(level)).append(line).append("\n"));
  for (auto& [id, listener] : s.listeners) listener(level, line);
}

void Info(std::string_view line) {
  Write(LogLevel::Info, line);
}
void Warning(std::string_view line) {
  Write(LogLevel::Warning, line);
}
void Error(std::string_view line) {
  Write(LogLevel::Error, line);
}

bool SetFile(const std::string& path) {
  auto& s = Sinks();
  std::lock_guard lock(s.mutex);
  s.file.Close();
  if (path.empty()) return true;
  return s.file.Open(path);
}

void SetStderrEnabled(bool enabled) {
  auto& s = Sinks();
  std::lock_guard lock(s.mutex);
  s.toStderr = enabled;
}

void Flush() {
  auto& s = Sinks();
  std::lock_guard lock(s.mutex);
  std::fflush(stderr);
}

ListenerGuard Listen(std::function<void(LogLevel, std::string_view)> listener) {
  auto& s = Sinks();
  std::lock_guard lock(s.mutex);
  int id = s.nextListener++;
  s.listeners.emplace(id, std::move(listener));
  return ListenerGuard(id);
}

ListenerGuard::~ListenerGuard() {
  if (id_ < 0) return;
  auto& s = Sinks();
  std::lock_guard lock(s.mutex);
  s.listeners.erase(id_);
}

}  // namespace engine::Log
