/*
 * Sends named events to the main analytics service, and turns what the push client delivers into
 * log lines and, for the token, into an event. Start subscribes to the push client once the
 * service's dependency check has answered, whatever the answer, or at once when there is no
 * service. The static LogEvent calls look the controller up each time and do not wait for that
 * check.
 */
#include "game/ads/analytics_controller.h"

#include <exception>

#include "engine/core/log.h"
#include "services/push/push_client.h"

namespace game {
namespace {

// Byte offset of the first `characters` UTF-8 characters (code points) of `text`: the split never
// cuts a character in two, which the analytics would store as replacement characters.
std::size_t CharacterBoundary(std::string_view text, std::size_t characters) {
  // `seen` grows only on bytes that begin a character. For "aéb" (bytes 61 C3 A9 62) and 2
  // characters, A9 is skipped and index 3 is returned, so the é stays whole. A text with no more
  // characters than asked for gives its full size.
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A byte that is not a continuation (10xxxxxx) begins a character.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == characters) return i;
  }
  return text.size();
}

}  // namespace

void AnalyticsController::Start() {
  auto subscribe = [this] {
    if (!push) return;
    push->tokenReceived.AddListener(*this, [this](const std::string& token) { OnTokenReceived(token); });
    push->messageReceived.AddListener(
        *this, [this](const services::PushMessage& message) { OnMessageReceived(message); });
  };
  if (!service) {
    engine::Log::Error("AnalyticsController: no main analytics service");
    subscribe();
    return;
  }
  // The answer may come after this controller is gone, so the callback tests a Ref first;
  // `subscribe` holds a plain `this` and may run only past that test.
  engine::Ref<AnalyticsController> self(this);
  service->CheckAndFixDependencies([self, subscribe](services::DependencyStatus status) {
    AnalyticsController* controller = self.get();
    if (!controller) return;
    if (status == services::DependencyStatus::Available) {
      controller->app = controller->service->DefaultApp();
    } else {
      engine::Log::Error("Could not resolve all analytics dependencies: UnavailableMissing");
    }
    subscribe();
  });
}

void AnalyticsController::LogEvent(std::string_view nameEvent) {
  AnalyticsController* controller = Instance();
  if (controller && controller->service) controller->service->LogEvent(nameEvent);
}

void AnalyticsController::LogEvent(std::string_view nameEvent, std::string_view parameterName,
                                   std::string_view parameterValue) {
  AnalyticsController* controller = Instance();
  if (controller && controller->service)
    controller->service->LogEvent(nameEvent, parameterName, parameterValue);
}

void AnalyticsController::OnTokenReceived(const std::string& token) {
  engine::Log::Info("DEBUG - Received Registration Token: " + token);
  try {
    const std::size_t cut = CharacterBoundary(token, PUSH_TOKEN_PART);
    std::string first = token.substr(0, cut);
    // With 163 ASCII characters the parts are 100 and 63 long; with 100 or fewer the rest is empty
    // and is still sent.
    std::string rest = token.substr(cut);
    services::MainAnalytics::Params params = services::MainAnalytics::Params::object();
    params["push_token_0"] = first;
    params["push_token_1"] = rest;
    if (service) service->LogEvent("push_token", params);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("DEBUG - ERROR  ") + e.what());
  }
}

void AnalyticsController::OnMessageReceived(const services::PushMessage& message) {
  std::string data = "{";
  // The size is 1 only while nothing but the brace is there, so the first entry gets no comma:
  // "{a: 1, b: 2}", or "{}" without data.
  for (const auto& [key, value] : message.data) data += (data.size() > 1 ? ", " : "") + key + ": " + value;
  data += "}";
  engine::Log::Info("DEBUG - Received a new message from: " + message.from + "  " + message.message + " " +
                    data);
}

}  // namespace game
