/*
 * Settles on one language code and passes it to the scene's Translator and FontCache. Begin and
 * Choose both end in Apply, and both turn to SystemLanguage when the system is to be followed.
 * Only Choose writes to the store.
 */
#include "game/shell/language_controller.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/i18n/language_match.h"
#include "engine/i18n/translator.h"
#include "engine/render/font_cache.h"
#include "engine/store/prefs.h"
#include "game/core/pref_keys.h"
#include "game/core/scene_store.h"

namespace game {

void LanguageController::Begin() {
  engine::Translator::Of(scene()).SetFolder(catalogueFolder);
  std::string code = startLanguage.empty() ? chosen() : startLanguage;
  // Tested before Find, which knows only the shipped languages and would send this code to the
  // system's.
  if (code == engine::Translator::PSEUDO_LANGUAGE) {
    Apply(code);
    return;
  }
  // An unknown startLanguage lands here as well: it goes to the system's language, not back to the
  // stored choice.
  if (code == SYSTEM || !Find(code)) {
    if (code != SYSTEM)
      engine::Log::Warning("Language: \"" + code + "\" is not shipped; following the system");
    code = SystemLanguage();
  }
  Apply(code);
}

std::string LanguageController::chosen() const {
  const engine::Prefs* prefs = SceneStore(*this);
  const std::string stored = prefs ? prefs->GetString(keys::LANGUAGE, "") : "";
  // A stored code that is not shipped reads as SYSTEM, but stays in the store.
  return stored.empty() || !Find(stored) ? std::string(SYSTEM) : stored;
}

const std::string& LanguageController::current() const {
  return engine::Translator::Of(scene()).language();
}

const LanguageController::Language* LanguageController::Find(std::string_view code) const {
  for (const Language& l : languages)
    if (l.code == code) return &l;
  return nullptr;
}

std::string LanguageController::SystemLanguage() const {
  std::vector<std::string> codes;
  for (const Language& l : languages) codes.push_back(l.code);
  std::string match = engine::MatchLanguage(systemTags, codes);
  return match.empty() ? std::string(engine::Translator::ENGLISH) : match;
}

bool LanguageController::Choose(std::string_view code) {
  if (code != SYSTEM && !Find(code)) return false;
  if (engine::Prefs* prefs = SceneStore(*this)) {
    // Following the system is stored as a missing key, which chosen() reads back as SYSTEM.
    if (code == SYSTEM)
      prefs->DeleteKey(keys::LANGUAGE);
    else
      prefs->SetString(keys::LANGUAGE, std::string(code));
    prefs->Save();
  }
  // Without a store the choice still applies, for this run only.
  Apply(code == SYSTEM ? SystemLanguage() : std::string(code));
  return true;
}

void LanguageController::Apply(const std::string& code) {
  engine::Translator& translator = engine::Translator::Of(scene());
  // After this fallback the language may differ from `code`, so the lines below ask the translator
  // for it.
  if (!translator.SetLanguage(code)) translator.SetLanguage(engine::Translator::ENGLISH);
  engine::FontCache::Of(scene()).SetLanguage(
      translator.language() == engine::Translator::PSEUDO_LANGUAGE ? "" : translator.language());
  engine::Log::Info("Language: " + translator.language());
}

}  // namespace game
