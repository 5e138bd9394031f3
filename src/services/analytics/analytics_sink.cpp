#include "services/analytics/analytics_sink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

namespace services {
namespace {

// A retried write of a buffer bigger than this still succeeds, so the buffer is capped at
// several megabytes while the disk keeps failing; older lines are dropped first.
constexpr std::size_t MAX_KEPT_BYTES = 4 * 1024 * 1024;

}  // namespace

AnalyticsSink::AnalyticsSink(std::string path, Now now)
    : path_(std::move(path)), now_(std::move(now)), lastFlush_(now_()) {
  buffer_.reserve(MAX_BUFFER_BYTES + 1024);
  if (path_.empty()) engine::Log::Warning("Analytics: no data folder; events are not kept");
}

AnalyticsSink::~AnalyticsSink() {
  Flush();
}

void AnalyticsSink::Append(std::string_view service, std::string_view name, const Params& params,
                           double time) {
  Params line;
  line["service"] = service;
  line["name"] = name;
  line["params"] = params.is_object() ? params : Params::object();
  line["t"] = time;
  // dump() writes doubles in their shortest form that reads back as the same double.
  buffer_ += line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  buffer_ += '\n';
  ++bufferedLines_;
  if (buffer_.size() >= MAX_BUFFER_BYTES || IsCountedEvent(name)) Flush();
}

bool AnalyticsSink::IsCountedEvent(std::string_view name) {
  auto starts = [&](std::string_view head) { return name.substr(0, head.size()) == head; };
  auto ends = [&](std::string_view tail) {
    return name.size() >= tail.size() && name.substr(name.size() - tail.size()) == tail;
  };
  // Completions (a picture, the completion window's count, a map level), purchases for gold, and
  // advert revenue.
  return starts("image_end_") || starts("image_finished_") || (starts("picture_") && ends("_end")) ||
         ends("_for_gold") || name == "ad_revenue" || name == "revenue_action";
}

bool AnalyticsSink::Flush() {
  lastFlush_ = now_();
  if (buffer_.empty()) return true;
  if (path_.empty()) {
    buffer_.clear();
    bufferedLines_ = 0;
    return true;
  }
  int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  bool ok = fd >= 0;
  std::size_t done = 0;
  while (ok && done < buffer_.size()) {
    ssize_t n = ::write(fd, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  std::string reason = ok ? "" : std::strerror(errno);
  if (fd >= 0 && ::close(fd) != 0 && ok) {
    ok = false;
    reason = std::strerror(errno);
  }
  if (!ok) {
    if (!failing_) engine::Log::Warning("Analytics: cannot append to " + path_ + ": " + reason);
    failing_ = true;
    // A partial write left a cut line; what was written stays, the rest is tried again.
    buffer_.erase(0, done);
    if (buffer_.size() > MAX_KEPT_BYTES) {
      std::size_t cut = buffer_.find('\n', buffer_.size() - MAX_KEPT_BYTES);
      buffer_.erase(0, cut == std::string::npos ? buffer_.size() : cut + 1);
    }
    return false;
  }
  failing_ = false;
  linesWritten_ += bufferedLines_;
  bufferedLines_ = 0;
  buffer_.clear();
  return true;
}

void AnalyticsSink::FlushIfDue() {
  if (buffer_.empty()) return;
  if (std::chrono::duration<double>(now_() - lastFlush_).count() >= FLUSH_SECONDS) Flush();
}

}  // namespace services
