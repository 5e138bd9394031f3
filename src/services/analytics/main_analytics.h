#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/analytics/analytics_sink.h"

namespace engine {
class WallClock;
}

namespace services {

enum class DependencyStatus { Available, UnavailableMissing };

// The main analytics service. Events become lines of service "main" in the analytics sink. Its
// dependency check completes asynchronously, at the next Poll (once a frame), like the platform's.
class MainAnalytics {
 public:
  using Params = AnalyticsSink::Params;
  struct App {
    std::string name = "[DEFAULT]";
  };

  MainAnalytics(AnalyticsSink& sink, const engine::WallClock& clock) : sink_(sink), clock_(clock) {}

  // `available` false makes the next checks report UnavailableMissing (settings: analytics.mainAvailable).
  void SetAvailable(bool available) { available_ = available; }
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
  // The default app object; none until a check reported the service available.
  const App* DefaultApp() const { return ready_ ? &app_ : nullptr; }

  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue);
  // Parameters in the order given (an object).
  void LogEvent(std::string_view name, const Params& parameters);

  // Completes the checks asked for before this call.
  void Poll();

 private:
  AnalyticsSink& sink_;
  const engine::WallClock& clock_;
  std::vector<std::function<void(DependencyStatus)>> pendingChecks_;
  App app_;
  bool available_ = true;
  bool ready_ = false;
};

}  // namespace services
