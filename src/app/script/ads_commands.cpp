/*
 * Registers two script commands that drive the advert and push services from a test script. Each
 * command has two stages: a parser that checks the arguments and returns a step, and the step
 * itself, which looks up its service in the scene when it runs. A parser refuses by setting the
 * error and returning nullptr; a step fails by returning a message and succeeds with nullopt.
 */
#include "app/app.h"
#include "app/script/script_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "services/adverts/house_adverts.h"
#include "services/push/push_client.h"

namespace app {
namespace {

using Result = std::optional<std::string>;

}  // namespace

// ads and push-token: the outside services' behaviour, so every advert path can be driven.
void AddAdsCommands(ScriptRunner& runner) {
  runner.AddCommand(
      {"ads", "ads fill|nofill|fail-show", 1, 1, [](const ScriptArgs& a, std::string& error) -> ScriptStep {
         const std::string mode = a[0].text;
         if (mode != "fill" && mode != "nofill" && mode != "fail-show") {
           error = "the mode is fill, nofill or fail-show, not \"" + mode + "\"";
           return nullptr;
         }
         // The mode is copied into the step, which therefore does not depend on the arguments
         // outliving the parser.
         return [mode](ScriptContext& c) -> Result {
           engine::GameObject* object = c.scene().FindByPath("/AdManager");
           auto* house = object ? object->GetComponent<services::HouseAdverts>() : nullptr;
           if (!house) return "the scene has no house adverts (/AdManager)";
           // The parser let through only these three words, so exactly one of the calls is made.
           if (mode == "fill") house->FillAlways();
           if (mode == "nofill") house->FillNever();
           if (mode == "fail-show") house->FailShows();
           return std::nullopt;
         };
       }});

  runner.AddCommand(
      {"push-token", "push-token TEXT", 1, 1, [](const ScriptArgs& a, std::string&) -> ScriptStep {
         return [token = a[0].text](ScriptContext& c) -> Result {
           auto* push = c.scene().GetService<services::PushClient>();
           if (!push) return "the scene has no push client";
           push->DeliverToken(token);
           return std::nullopt;
         };
       }});
}

}  // namespace app
