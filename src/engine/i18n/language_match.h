#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Language tags as the system gives them ("de_DE.UTF-8", "pt-BR", "zh_Hans_CN", "C") and the
// languages a program ships ("de", "pt_BR", "zh_CN"): the first wanted tag that a shipped language
// serves, or an empty text when none does. A shipped language serves a tag with the same language
// and region, else the same language (the first shipped one of it): "pt_PT" gets "pt_BR".
std::string MatchLanguage(const std::vector<std::string>& wanted, const std::vector<std::string>& shipped);

// The tags the player's system asks for, most wanted first: `platformTags` (a browser's
// navigator.languages, which the web build hands over), then the POSIX environment in the order
// gettext reads it: LANGUAGE (a colon-separated list, only when the locale is not "C"), then the
// first of LC_ALL, LC_MESSAGES and LANG that is set. "C" and "POSIX" mean no language.
std::vector<std::string> SystemLanguages(const std::vector<std::string>& platformTags = {});

// "pt_br.UTF-8@euro" -> "pt_BR"; "zh-Hans-CN" -> "zh_CN"; the language lower case, the region upper.
std::string NormaliseLanguageTag(std::string_view tag);

}  // namespace engine
