/*
 * Splits script lines into words and reads numbers from them. Both number readers take the whole
 * text or nothing, so "12x" is refused rather than read as 12.
 */
#include "app/script/script_line.h"

#include <charconv>
#include <cmath>

#include "engine/core/float_text.h"

namespace app {

std::optional<std::vector<ScriptToken>> TokenizeScriptLine(std::string_view line, std::string& error) {
  std::vector<ScriptToken> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // Tested only where a word starts, so a#b stays one word.
    if (c == '#') break;
    ScriptToken token;
    if (c == '"') {
      token.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        // A backslash before any other character is kept as it is, so "a\b" yields all three
        // characters.
        if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) q = line[i++];
        token.text += q;
      }
      if (!closed) {
        error = "a quoted text is not closed";
        return std::nullopt;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') token.text += line[i++];
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

std::optional<double> ParseScriptNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  if (!engine::ParseFloatingText(text, value) || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long long> ParseScriptInteger(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that doesn't fit, so the end is compared too; a value
  // too large for long long sets ec.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace app
