#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One word of a script line. Quoted words keep spaces and '#'; \" and \\ stand for themselves.
struct ScriptToken {
  std::string text;
  bool quoted = false;
};

// Splits a line into words; a '#' that starts a word outside quotes ends the line. Nothing, with
// the reason in `error`, when a quote is left open.
std::optional<std::vector<ScriptToken>> TokenizeScriptLine(std::string_view line, std::string& error);

// Numbers as scripts write them ("12", "-3.5"), independent of the locale.
std::optional<double> ParseScriptNumber(std::string_view text);
std::optional<long long> ParseScriptInteger(std::string_view text);

}  // namespace app
