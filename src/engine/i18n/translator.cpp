/*
 * Turns messages into text of the current language. SetLanguage chooses where texts come from,
 * Pattern finds the raw text of a message there, and Translate fills in its arguments, while
 * Lookup reports a missing entry instead of falling back to English. A change of language also
 * raises version_, which tells labels that their text is out of date.
 */
#include "engine/i18n/translator.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/files/asset_reader.h"
#include "engine/i18n/pseudo_language.h"

namespace engine {

namespace {

// A catalogue of the game's size is some tens of kilobytes; anything beyond this is no catalogue.
constexpr std::int64_t MAX_CATALOGUE_BYTES = 8 << 20;

// Neither a dot nor a slash passes, so the path built from the code stays inside the folder.
bool IsPlainCode(std::string_view code) {
  if (code.empty() || code.size() > 16) return false;
  for (char c : code)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

}  // namespace

Translator& Translator::Of(Scene& scene) {
  if (Translator* existing = scene.GetService<Translator>()) return *existing;
  return scene.AddService(std::make_unique<Translator>());
}

bool Translator::SetLanguage(std::string_view code) {
  // Asking for the current language again neither rereads the file nor raises version_.
  if (code == language_) return true;
  if (code == ENGLISH || code == PSEUDO_LANGUAGE) {
    catalogue_.reset();
    language_ = std::string(code);
    ++version_;
    return true;
  }
  // The code names a file: only plain codes, never a path.
  if (!IsPlainCode(code)) {
    Log::Warning("Language: \"" + std::string(code) + "\" is no language code");
    return false;
  }
  const std::string path = folder_ + "/" + std::string(code) + ".mo";
  auto bytes = ReadThroughSdl(path, MAX_CATALOGUE_BYTES);
  if (!bytes) {
    Log::Warning("Language: cannot read " + path + ": " + bytes.error());
    return false;
  }
  auto catalogue = MessageCatalogue::FromMo(*bytes);
  if (!catalogue) {
    Log::Warning("Language: " + path + " is damaged: " + catalogue.error());
    return false;
  }
  // Reached only once the file was read and parsed, so the failures above leave language,
  // catalogue and version untouched.
  UseCatalogue(std::string(code), std::move(*catalogue));
  return true;
}

void Translator::UseCatalogue(std::string code, MessageCatalogue catalogue) {
  catalogue_ = std::move(catalogue);
  language_ = std::move(code);
  ++version_;
}

std::string Translator::Pattern(const Message& message, bool* found) const {
  if (found) *found = true;
  // Verbatim text returns before the language is looked at, so the pseudo language does not accent
  // it either.
  if (message.verbatim()) return message.id();
  const std::optional<long> count = message.count();
  const bool plural = !message.plural().empty() && count.has_value();
  // Zero and negative counts look up the catalogue form for 0. English tests the signed count
  // instead: 1 takes id(), while 0 and -1 take plural().
  const unsigned long n = plural && *count > 0 ? static_cast<unsigned long>(*count) : 0;
  auto english = [&]() -> const std::string& {
    return plural && *count != 1 ? message.plural() : message.id();
  };
  if (language_ == PSEUDO_LANGUAGE) return PseudoTranslate(english());
  if (catalogue_) {
    const std::string* t = plural ? catalogue_->FindPlural(message.context(), message.id(), n)
                                  : catalogue_->Find(message.context(), message.id());
    if (t) return *t;
    if (found) *found = false;
  }
  return english();
}

std::string Translator::Translate(const Message& message) const {
  std::string pattern = Pattern(message, nullptr);
  if (message.args().empty()) return pattern;
  std::vector<std::string> args;
  args.reserve(message.args().size());
  // Arguments are messages too, so each is translated, with its own arguments, before it goes into
  // the pattern.
  for (const Message& arg : message.args()) args.push_back(Translate(arg));
  return FillArguments(pattern, args);
}

std::optional<std::string> Translator::Lookup(const Message& message) const {
  bool found = true;
  std::string pattern = Pattern(message, &found);
  if (!found) return std::nullopt;
  return pattern;
}

}  // namespace engine
