#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// `text` with every control character written out as \xNN: the C0 controls (newline, tab and
// escape among them), DEL and the C1 controls U+0080 .. U+009F. Text from outside (a settings key,
// a request path) then cannot end a log line early, forge another one or reach a terminal as an
// escape sequence.
std::string EscapeControlCharacters(std::string_view text);

// The process-wide log: every line goes to stderr and, once a file is set, to that file, with its
// control characters escaped (EscapeControlCharacters), so a line is always one line.
// It is an output channel only; nothing reads game state from it.
namespace Log {

void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);
void Write(LogLevel level, std::string_view line);

// Appends every further line to this file (the data folder's log.txt). An empty path stops it.
bool SetFile(const std::string& path);
void SetStderrEnabled(bool enabled);
void Flush();

// Tests listen to what is logged; the listener lives until the returned guard is destroyed.
class ListenerGuard {
 public:
  explicit ListenerGuard(int id) : id_(id) {}
  ListenerGuard(ListenerGuard&& o) noexcept : id_(o.id_) { o.id_ = -1; }
  ListenerGuard(const ListenerGuard&) = delete;
  ListenerGuard& operator=(const ListenerGuard&) = delete;
  ListenerGuard& operator=(ListenerGuard&&) = delete;
  ~ListenerGuard();

 private:
  int id_;
};
[[nodiscard]] ListenerGuard Listen(std::function<void(LogLevel, std::string_view)> listener);

}  // namespace Log
}  // namespace engine
