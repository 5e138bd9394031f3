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

// The largest numbers a script may write; anything beyond is a mistake caught when the script is
// checked, before it runs. One command steps at most an hour of game time.
inline constexpr double MAX_SCRIPT_SECONDS = 3600;
inline constexpr long long MAX_SCRIPT_FRAMES = 216000;
// Screen points, distances and wheel steps; off-screen points fail when they run.
inline constexpr double MAX_SCRIPT_COORDINATE = 100000;
inline constexpr double MAX_SCRIPT_HOURS = 24.0 * 366 * 100;

// Numbers as scripts write them ("12", "-3.5"), independent of the locale.
std::optional<double> ParseScriptNumber(std::string_view text);
std::optional<long long> ParseScriptInteger(std::string_view text);

}  // namespace app
