#pragma once

#include <string_view>

namespace game {

// Reports one named event to both analytics services. Until the analytics sinks land this writes
// one log line per event, so the events can be followed in the log.
class AnalyticsEvents {
 public:
  static void Report(std::string_view name);
};

}  // namespace game
