/*
 * Passes each event straight on to the revenue service, to the main service through
 * AnalyticsController, or to both. Nothing is queued: a missing service loses its own copy of the
 * event, while the other service still gets the name.
 */
#include "game/ads/analytics_events.h"

#include "engine/core/scene.h"
#include "game/ads/analytics_controller.h"
#include "game/core/platform.h"
#include "services/analytics/revenue_analytics.h"

namespace game {

services::RevenueAnalytics* AnalyticsEvents::Revenue() {
  // Looked up anew at every call, so no pointer is kept beyond its scene.
  engine::Scene* scene = Platform::scene();
  return scene ? scene->GetService<services::RevenueAnalytics>() : nullptr;
}

void AnalyticsEvents::Report(std::string_view name) {
  ReportRevenue(name);
  AnalyticsController::LogEvent(name);
}

void AnalyticsEvents::ReportMainFirst(std::string_view name) {
  AnalyticsController::LogEvent(name);
  ReportRevenue(name);
}

void AnalyticsEvents::ReportRevenue(std::string_view name) {
  if (auto* revenue = Revenue()) revenue->ReportEvent(name);
}

void AnalyticsEvents::ReportRevenue(std::string_view name, const Params& parameters) {
  if (auto* revenue = Revenue()) revenue->ReportEvent(name, parameters);
}

void AnalyticsEvents::ReportAdRevenue(double amount, std::string_view currency) {
  if (auto* revenue = Revenue()) revenue->ReportAdRevenue(amount, currency);
}

}  // namespace game
