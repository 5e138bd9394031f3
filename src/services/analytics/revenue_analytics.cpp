/*
 * Stamps events and advert revenue with the clock's UTC seconds and hands them to the sink as
 * service "revenue".
 */
#include "services/analytics/revenue_analytics.h"

#include "engine/core/time.h"

namespace services {

void RevenueAnalytics::ReportEvent(std::string_view name) {
  ReportEvent(name, Params::object());
}

void RevenueAnalytics::ReportEvent(std::string_view name, const Params& parameters) {
  sink_.Append("revenue", name, parameters, clock_.NowUtcSeconds());
}

void RevenueAnalytics::ReportAdRevenue(double amount, std::string_view currency) {
  Params params = Params::object();
  params["amount"] = amount;
  params["currency"] = currency;
  // The sink counts this name among its business events, so Append flushes the line immediately.
  sink_.Append("revenue", AD_REVENUE, params, clock_.NowUtcSeconds());
}

}  // namespace services
