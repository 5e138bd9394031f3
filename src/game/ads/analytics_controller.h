#pragma once

#include <string>
#include <string_view>

#include "game/shell/singleton.h"
#include "services/analytics/main_analytics.h"

namespace services {
class PushClient;
struct PushMessage;
}  // namespace services

namespace game {

// The game's way to the main analytics service, which also hands it the push token and messages.
class AnalyticsController : public Singleton<AnalyticsController> {
 public:
  // The token is reported in two parameters: its first PUSH_TOKEN_PART characters, and the rest.
  static constexpr std::size_t PUSH_TOKEN_PART = 100;

  // Scene data: the platform's main service and push client.
  services::MainAnalytics* service = nullptr;
  services::PushClient* push = nullptr;

  // The service's app object, once its dependency check reported it available.
  const services::MainAnalytics::App* app = nullptr;

  AnalyticsController() { DisableUpdates(); }

  // To the main service when the controller exists; otherwise nothing is sent (the lookup logs).
  static void LogEvent(std::string_view nameEvent);
  static void LogEvent(std::string_view nameEvent, std::string_view parameterName,
                       std::string_view parameterValue);

  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const services::PushMessage& message);

 protected:
  void Start() override;
};

}  // namespace game
