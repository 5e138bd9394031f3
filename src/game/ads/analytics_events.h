#pragma once

#include <string_view>

#include "services/analytics/analytics_sink.h"

namespace services {
class RevenueAnalytics;
}

namespace game {

// How the game's code sends its analytics events. "Both services" means the revenue service and
// the main one (through AnalyticsController), each getting the same name without parameters.
class AnalyticsEvents {
 public:
  using Params = services::AnalyticsSink::Params;

  // Both services, the revenue service first: the usual order.
  static void Report(std::string_view name);
  // Both services, the main service first (the few events that are sent in that order).
  static void ReportMainFirst(std::string_view name);
  // The revenue service only.
  static void ReportRevenue(std::string_view name);
  static void ReportRevenue(std::string_view name, const Params& parameters);
  static void ReportAdRevenue(double amount, std::string_view currency);

  // The scene's revenue service; none without a bound scene or service (the event is then dropped).
  static services::RevenueAnalytics* Revenue();
};

}  // namespace game
