#include "app/script/script_runner.h"
#include "engine/core/scene.h"
#include "engine/web/web_client.h"

namespace app {

// network off|on: every web request fails as with no network, or works again, so the offline
// paths (catalogue, pictures, start-up report) can be driven.
void AddNetworkCommands(ScriptRunner& runner) {
  runner.AddCommand(
      {"network", "network off|on", 1, 1, [](const ScriptArgs& a, std::string& error) -> ScriptStep {
         const std::string mode = a[0].text;
         if (mode != "off" && mode != "on") {
           error = "the mode is off or on, not \"" + mode + "\"";
           return nullptr;
         }
         return [offline = mode == "off"](ScriptContext& c) -> std::optional<std::string> {
           auto* web = c.scene().GetService<engine::WebClient>();
           if (!web) return "the scene has no web client";
           web->SetOffline(offline);
           return std::nullopt;
         };
       }});
}

}  // namespace app
