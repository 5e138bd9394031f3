/*
 * Connects to the attribution SDK, and does so again for each window event that counts as a return
 * to the game. Update reads the events in order, and minimized_ carries a minimise over to a
 * restore in a later frame.
 */
#include "game/ads/attribution_controller.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "services/attribution/attribution_sdk.h"

namespace game {

void AttributionController::Connect() {
  if (!sdk) {
    engine::Log::Error("AttributionController: no attribution SDK");
    return;
  }
  instance = &sdk->GetInstance(sdkKey);
  instance->Connect();
  instance->SetAppStoreType(services::AppStoreType::GooglePlay);
}

void AttributionController::Update() {
  auto* input = scene().GetService<engine::Input>();
  if (!input) return;
  for (const engine::WindowEvent& event : input->windowEvents()) {
    // Phones say "entered the foreground"; a desktop window comes back from being minimised.
    if (event.kind == engine::WindowEventKind::Minimized) minimized_ = true;
    bool back = event.kind == engine::WindowEventKind::DidEnterForeground ||
                (event.kind == engine::WindowEventKind::Restored && minimized_);
    if (back) {
      // Cleared so that another Restored without a new Minimized does not connect again.
      minimized_ = false;
      Connect();
    }
  }
}

}  // namespace game
