#pragma once

#include <string>
#include <vector>

#include "app/scene/scene_context.h"
#include "game/shell/language_controller.h"

namespace app {

// The languages the game ships, from the catalogue folder's languages.tsv (a code and the
// language's own name per line); English alone when the file is missing or damaged.
std::vector<game::LanguageController::Language> ReadLanguages(const std::string& catalogueFolder);

// "/LanguageController": the language of the scene, set before any screen is built.
void BuildLanguage(const SceneContext& context);

}  // namespace app
