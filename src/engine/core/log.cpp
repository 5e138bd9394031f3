#include "engine/core/log.h"

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

namespace engine::Log {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};

struct LogSinks {
  std::mutex mutex;
  std::unique_ptr<std::FILE, FileCloser> file;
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

void Write(LogLevel level, std::string_view line) {
  auto& s = Sinks();
  std::lock_guard lock(s.mutex);
  if (s.toStderr) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
  if (s.file)
    std::fprintf(s.file.get(), "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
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
  s.file.reset();
  if (path.empty()) return true;
  s.file.reset(std::fopen(path.c_str(), "a"));
  if (s.file) std::setvbuf(s.file.get(), nullptr, _IOLBF, 4096);
  return s.file != nullptr;
}

void SetStderrEnabled(bool enabled) {
  auto& s = Sinks();
  std::lock_guard lock(s.mutex);
  s.toStderr = enabled;
}

void Flush() {
  auto& s = Sinks();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fflush(s.file.get());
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
