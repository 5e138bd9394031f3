/*
 * Reads the list of shipped languages from a tab-separated file and starts the scene's language
 * controller with it, making sure that English is in the list whatever the file holds.
 */
#include "app/scene/language_builder.h"

#include <sstream>

#include "app/asset_location.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/files/asset_reader.h"

namespace app {

namespace {

constexpr std::int64_t MAX_LIST_BYTES = 64 << 10;

}  // namespace

std::vector<game::LanguageController::Language> ReadLanguages(const std::string& catalogueFolder) {
  std::vector<game::LanguageController::Language> languages;
  auto bytes = engine::ReadThroughSdl(catalogueFolder + "/languages.tsv", MAX_LIST_BYTES);
  if (bytes) {
    std::istringstream lines(std::string(bytes->begin(), bytes->end()));
    std::string line;
    while (std::getline(lines, line)) {
      const std::size_t tab = line.find('\t');
      // Skips blank lines, # comments, lines without a tab and lines whose code is empty. "de", a
      // tab and "Deutsch" gives code "de" and name "Deutsch".
      if (line.empty() || line[0] == '#' || tab == std::string::npos || tab == 0) continue;
      languages.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
  } else {
    engine::Log::Warning("Language: no list of languages (" + bytes.error() + "); English only");
  }
  // A list that lacks "en" gets it at the front, so the result is never empty, even after a failed
  // read.
  bool english = false;
  for (const auto& l : languages) english = english || l.code == "en";
  if (!english) languages.insert(languages.begin(), {"en", "English"});
  return languages;
}

void BuildLanguage(const SceneContext& context) {
  auto& controller =
      context.scene.CreateObject("LanguageController").AddComponent<game::LanguageController>();
  // The folder, list and language choices are filled in before Begin is called.
  controller.catalogueFolder = GeneratedAssetDir(context.assetDir) + "/locale";
  controller.languages = ReadLanguages(controller.catalogueFolder);
  controller.startLanguage = context.language;
  controller.systemTags = context.systemLanguages;
  controller.Begin();
}

}  // namespace app
