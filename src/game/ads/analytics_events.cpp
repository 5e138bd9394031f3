#include "game/ads/analytics_events.h"

#include <string>

#include "engine/core/log.h"

namespace game {

void AnalyticsEvents::Report(std::string_view name) {
  engine::Log::Info("AnalyticsEvents: " + std::string(name) + " (not sent: no analytics service yet)");
}

}  // namespace game
