#pragma once

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace services {

// The file both analytics services write to: analytics.jsonl in the data folder, one JSON object
// per line: {"service": ..., "name": ..., "params": {...}, "t": ...}. Parameters keep the order
// they were given in. Lines are gathered in memory and appended to the file in one write at least
// once a second (FlushIfDue, called every frame), when the buffer grows large, and when the sink
// goes (a normal quit), so appending an event never waits for the disk.
//
// Events a business counts (completions, purchases, revenue) are written at once, with whatever is
// buffered before them, so a killed app never loses one.
//
// A line is only ever appended whole; a crash loses at most the other lines of the last second.
class AnalyticsSink {
 public:
  using Params = nlohmann::ordered_json;
  using Clock = std::chrono::steady_clock;

  static constexpr const char* FILE_NAME = "analytics.jsonl";
  static constexpr double FLUSH_SECONDS = 1.0;
  // Past this the buffer is written at once rather than at the next second.
  static constexpr std::size_t MAX_BUFFER_BYTES = 64 * 1024;

  // The clock that paces the flushes; tests pass their own.
  using Now = std::function<Clock::time_point()>;

  // An empty path keeps lines in memory only (and drops them when flushed), with one log line.
  explicit AnalyticsSink(std::string path, Now now = Clock::now);
  AnalyticsSink(const AnalyticsSink&) = delete;
  AnalyticsSink& operator=(const AnalyticsSink&) = delete;
  ~AnalyticsSink();

  // `params` must be an object (or null for none); `time` is seconds since 1970 (UTC).
  void Append(std::string_view service, std::string_view name, const Params& params, double time);

  // Completion, purchase and revenue events: flushed as they are appended.
  static bool IsCountedEvent(std::string_view name);

  // Writes out what is buffered; false (with one log line per failure streak) when the file cannot
  // be written, in which case the lines stay buffered for the next try.
  bool Flush();
  // Flushes when a second has passed since the last flush.
  void FlushIfDue();

  const std::string& path() const { return path_; }
  std::size_t bufferedBytes() const { return buffer_.size(); }
  long long linesWritten() const { return linesWritten_; }

 private:
  std::string path_;
  std::string buffer_;
  long long bufferedLines_ = 0;
  long long linesWritten_ = 0;
  Now now_;
  Clock::time_point lastFlush_;
  bool failing_ = false;
};

}  // namespace services
