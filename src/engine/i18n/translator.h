#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/i18n/message.h"
#include "engine/i18n/message_catalogue.h"

namespace engine {

class Scene;

// The scene's language: which catalogue its texts are read from. A scene service; labels that
// show a Message ask it for their text and lay out again when the language changes (version()).
//
// Languages are the catalogues of one folder, CODE.mo each ("de.mo", "pt_BR.mo"). English is the
// texts themselves ("en", no file); PSEUDO_LANGUAGE is English made longer and accented. A message
// the catalogue lacks shows in English.
class Translator {
 public:
  static constexpr std::string_view ENGLISH = "en";
  static constexpr std::string_view PSEUDO_LANGUAGE = "pseudo";

  // The scene's translator (English until a language is set), made on first use.
  static Translator& Of(Scene& scene);

  // Where the CODE.mo files are.
  void SetFolder(std::string folder) { folder_ = std::move(folder); }
  // Reads the language's catalogue and makes it current; false (with one log line, and the
  // language left as it was) when it cannot be read.
  bool SetLanguage(std::string_view code);
  // A catalogue that is already read (tests).
  void UseCatalogue(std::string code, MessageCatalogue catalogue);

  const std::string& language() const { return language_; }
  // Grows by one at every change of language.
  std::uint64_t version() const { return version_; }

  std::string Translate(const Message& message) const;
  // The translation alone: nothing when the catalogue lacks the message (English and pseudo never
  // lack one).
  std::optional<std::string> Lookup(const Message& message) const;

 private:
  std::string Pattern(const Message& message, bool* found) const;

  std::string folder_;
  std::string language_{ENGLISH};
  std::optional<MessageCatalogue> catalogue_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
