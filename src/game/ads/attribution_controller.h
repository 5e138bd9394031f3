#pragma once

#include <string>

#include "game/shell/singleton.h"

namespace services {
class AttributionSdk;
class AttributionInstance;
}  // namespace services

namespace game {

// Registers the install with the attribution SDK at start-up and again on every return to the
// foreground.
class AttributionController : public Singleton<AttributionController> {
 public:
  // Scene data: the SDK, and its key from the settings (never logged).
  services::AttributionSdk* sdk = nullptr;
  std::string sdkKey;

  services::AttributionInstance* instance = nullptr;

  void Connect();

 protected:
  void AfterAwake() override { Connect(); }
  void Update() override;

 private:
  bool minimized_ = false;
};

}  // namespace game
