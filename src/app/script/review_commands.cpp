/*
 * Registers one script command that sets the answer of the scene's review prompt. The word is
 * checked while the script is read; the service is fetched and changed when the line runs.
 */
#include <string>

#include "app/script/script_runner.h"
#include "engine/core/scene.h"
#include "services/review/review_prompt.h"

namespace app {

// review-result: how the stand-in review prompt answers from now on.
void AddReviewCommands(ScriptRunner& runner) {
  runner.AddCommand(
      {"review-result", "review-result Rated|NotNow|Never|NativeSuccess|NativeFailed|Unavailable", 1, 1,
       [](const ScriptArgs& a, std::string& error) -> ScriptStep {
         const std::string name = a[0].text;
         auto result = services::ParseReviewResult(name);
         // An empty result gets past this test only for the word Unavailable, so the step below
         // can take empty to mean unavailable.
         if (!result && name != "Unavailable") {
           error = "the answer is Rated, NotNow, Never, NativeSuccess, NativeFailed or Unavailable, not \"" +
                   name + "\"";
           return nullptr;
         }
         return [result](ScriptContext& c) -> std::optional<std::string> {
           auto* prompt = c.scene().GetService<services::ReviewPrompt>();
           if (!prompt) return "the scene has no review prompt";
           if (result) {
             prompt->SetAnswer(*result);
           } else {
             prompt->SetUnavailable();
           }
           return std::nullopt;
         };
       }});
}

}  // namespace app
