/*
 * Picks the shipped language that best serves what the player's system asks for. SystemLanguages
 * gathers the wanted tags in order of preference, and MatchLanguage tries them in that order. Both
 * sides are compared in normalised form, but the result keeps the shipped spelling, so it can be
 * used to look the language up.
 */
#include "engine/i18n/language_match.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

std::string_view LanguageOf(std::string_view normalised) {
  return normalised.substr(0, normalised.find('_'));
}

}  // namespace

std::string NormaliseLanguageTag(std::string_view tag) {
  // Drop the encoding and the modifier.
  tag = tag.substr(0, tag.find_first_of(".@"));
  std::vector<std::string> parts;
  std::string part;
  for (char c : tag) {
    if (c == '_' || c == '-') {
      parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  // This runs even for an empty tag, so parts[0] below exists.
  parts.push_back(part);
  std::string out;
  for (char c : parts[0]) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  // The region is the first later part of two letters or three digits; scripts (Hans) are skipped.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    const bool region = (p.size() == 2 && std::isalpha(static_cast<unsigned char>(p[0]))) ||
                        (p.size() == 3 && std::isdigit(static_cast<unsigned char>(p[0])));
    if (!region) continue;
    out.push_back('_');
    for (char c : p) out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    break;
  }
  return out;
}

std::string MatchLanguage(const std::vector<std::string>& wanted, const std::vector<std::string>& shipped) {
  for (const std::string& tag : wanted) {
    const std::string want = NormaliseLanguageTag(tag);
    // An encoding does not hide the C locale: "C.UTF-8" is "c" by now.
    if (want.empty() || want == "c" || want == "posix") continue;
    // Both passes run for one wanted tag before the next is tried, so order beats an exact region:
    // wanted "pt_PT", "de_DE" with shipped "de", "pt_BR" gives "pt_BR".
    for (const std::string& s : shipped)
      if (NormaliseLanguageTag(s) == want) return s;
    for (const std::string& s : shipped)
      if (LanguageOf(NormaliseLanguageTag(s)) == LanguageOf(want)) return s;
  }
  return {};
}

std::vector<std::string> SystemLanguages(const std::vector<std::string>& platformTags) {
  std::vector<std::string> tags = platformTags;
  auto env = [](const char* name) -> std::string {
    const char* v = std::getenv(name);
    return v ? v : "";
  };
  std::string locale;
  // A variable set to an empty text counts as unset, and the next one is tried.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = env(name);
    if (!locale.empty()) break;
  }
  // As gettext: LANGUAGE counts only when the locale itself is not "C".
  const std::string language = env("LANGUAGE");
  const std::string normalised = NormaliseLanguageTag(locale);
  if (!language.empty() && !locale.empty() && normalised != "c" && normalised != "posix") {
    std::size_t start = 0;
    for (;;) {
      const std::size_t colon = language.find(':', start);
      std::string item =
          language.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
      if (!item.empty()) tags.push_back(item);
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
  }
  // The locale goes after the LANGUAGE items so that they win. A "C" added here does no harm,
  // since MatchLanguage skips it.
  if (!locale.empty()) tags.push_back(locale);
  return tags;
}

}  // namespace engine
