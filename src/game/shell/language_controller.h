#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace game {

// Which language the game speaks: the player's choice (stored under "language"), else the
// system's (LANG, LC_MESSAGES, a browser's navigator.languages), else English. A change applies at
// once: every label follows the scene's Translator, and the fonts prefer the language's faces.
class LanguageController : public engine::Component {
 public:
  struct Language {
    std::string code;  // "de", "pt_BR"; "en" for English
    std::string name;  // in the language itself: "Deutsch"
  };
  // The choice that follows the system.
  static constexpr std::string_view SYSTEM = "system";

  // Scene data: the languages shipped (English among them) and where their catalogues are.
  std::vector<Language> languages;
  std::string catalogueFolder;
  // For this run only, before the stored choice (--lang): a code, "system" or the pseudo-language.
  std::string startLanguage;
  // The tags the system asks for, most wanted first; empty reads as English.
  std::vector<std::string> systemTags;

  LanguageController() { DisableUpdates(); }

  // Stores the choice (a shipped code, or SYSTEM) and applies it; false for a code not shipped.
  bool Choose(std::string_view code);
  // The stored choice: a code, or SYSTEM when the player has chosen none.
  std::string chosen() const;
  // The language shown now.
  const std::string& current() const;
  const Language* Find(std::string_view code) const;
  // The shipped language that the system's tags ask for, or English.
  std::string SystemLanguage() const;
  // Sets the language of the run from the scene data: startLanguage, else the stored choice, else
  // the system's. Called once the scene data is in place.
  void Begin();

 private:
  void Apply(const std::string& code);
};

}  // namespace game
