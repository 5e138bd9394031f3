/*
 * Stamps events with the clock's UTC seconds and hands them to the sink as service "main", and
 * holds dependency checks in a list until Poll answers them.
 */
#include "services/analytics/main_analytics.h"

#include "engine/core/time.h"

namespace services {

void MainAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  if (done) pendingChecks_.push_back(std::move(done));
}

void MainAnalytics::Poll() {
  if (pendingChecks_.empty()) return;
  // The list is emptied before any callback runs, so a check asked for inside a callback waits for
  // the next Poll.
  auto checks = std::move(pendingChecks_);
  pendingChecks_.clear();
  ready_ = available_;
  for (auto& done : checks)
    done(available_ ? DependencyStatus::Available : DependencyStatus::UnavailableMissing);
}

void MainAnalytics::LogEvent(std::string_view name) {
  LogEvent(name, Params::object());
}

void MainAnalytics::LogEvent(std::string_view name, std::string_view parameterName,
                             std::string_view parameterValue) {
  Params params = Params::object();
  params[std::string(parameterName)] = parameterValue;
  LogEvent(name, params);
}

void MainAnalytics::LogEvent(std::string_view name, const Params& parameters) {
  sink_.Append("main", name, parameters, clock_.NowUtcSeconds());
}

}  // namespace services
