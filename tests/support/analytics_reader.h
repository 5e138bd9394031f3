#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "services/analytics/analytics_sink.h"

namespace testing_support {

// Every line of the analytics file in `dataDir`, once the scene's sink has written out what it
// holds, parsed; a line that is not JSON reads as a discarded value.
inline std::vector<nlohmann::json> AnalyticsLines(engine::Scene& scene, const std::string& dataDir) {
  if (auto* sink = scene.GetService<services::AnalyticsSink>()) sink->Flush();
  std::vector<nlohmann::json> lines;
  std::ifstream in(dataDir + "/" + services::AnalyticsSink::FILE_NAME);
  for (std::string line; std::getline(in, line);)
    lines.push_back(nlohmann::json::parse(line, nullptr, false));
  return lines;
}

// The event names the given service ("main" or "revenue") received, in order.
inline std::vector<std::string> AnalyticsEvents(engine::Scene& scene, const std::string& dataDir,
                                                const std::string& service) {
  std::vector<std::string> names;
  for (const nlohmann::json& event : AnalyticsLines(scene, dataDir))
    if (!event.is_discarded() && event.value("service", "") == service)
      names.push_back(event.value("name", ""));
  return names;
}

// How many times the service received the event.
inline int CountAnalyticsEvent(engine::Scene& scene, const std::string& dataDir, const std::string& service,
                               const std::string& name) {
  int n = 0;
  for (const std::string& e : AnalyticsEvents(scene, dataDir, service)) n += e == name;
  return n;
}

}  // namespace testing_support
