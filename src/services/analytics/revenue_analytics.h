#pragma once

#include <string_view>

#include "services/analytics/analytics_sink.h"

namespace engine {
class WallClock;
}

namespace services {

// The revenue analytics service: events and advert revenue become lines of service "revenue" in
// the analytics sink. A revenue report is the line named "ad_revenue" with "amount" and "currency".
class RevenueAnalytics {
 public:
  using Params = AnalyticsSink::Params;
  static constexpr const char* AD_REVENUE = "ad_revenue";

  RevenueAnalytics(AnalyticsSink& sink, const engine::WallClock& clock) : sink_(sink), clock_(clock) {}

  void ReportEvent(std::string_view name);
  void ReportEvent(std::string_view name, const Params& parameters);
  void ReportAdRevenue(double amount, std::string_view currency);

 private:
  AnalyticsSink& sink_;
  const engine::WallClock& clock_;
};

}  // namespace services
