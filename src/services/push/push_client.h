#pragma once

#include <map>
#include <string>

#include "engine/ui/ui_event.h"

namespace services {

struct PushMessage {
  std::string from;
  std::string message;
  std::map<std::string, std::string> data;
};

// The push client. On desktop no token ever arrives by itself; scripts deliver one
// (`push-token TEXT`) so the game's handling can be seen.
class PushClient {
 public:
  engine::UiEvent<const std::string&> tokenReceived;
  engine::UiEvent<const PushMessage&> messageReceived;

  void DeliverToken(const std::string& token) { tokenReceived.Invoke(token); }
  void DeliverMessage(const PushMessage& message) { messageReceived.Invoke(message); }
};

}  // namespace services
