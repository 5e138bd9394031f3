/*
 * Turns the words of one preference setting into a typed value and hands it to the matching setter
 * of the store. Parse makes the checks and fills the variant; WriteTo just looks at which
 * alternative is held, so bad text is refused before the store is touched.
 */
#include "app/script/pref_value.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "app/script/script_line.h"
#include "engine/store/prefs.h"

namespace app {

std::optional<PrefValue> PrefValue::Parse(const std::string& key, const std::string& type,
                                          const std::string& text, std::string& error) {
  if (key.empty()) {
    error = "KEY must not be empty";
    return std::nullopt;
  }
  if (type == "int") {
    auto v = ParseScriptInteger(text);
    // The parsed integer is wider than an int, so the range is tested before the cast: 2147483647
    // passes and 2147483648 is refused.
    if (!v || *v < INT32_MIN || *v > INT32_MAX) {
      error = "\"" + text + "\" is not a whole number";
      return std::nullopt;
    }
    return PrefValue{key, static_cast<int>(*v)};
  }
  if (type == "float") {
    auto v = ParseScriptNumber(text);
    if (!v) {
      error = "\"" + text + "\" is not a number";
      return std::nullopt;
    }
    // 1e39 is a finite double above the float maximum, so it stops here; the cast below needs a
    // value a float can hold.
    if (std::abs(*v) > std::numeric_limits<float>::max()) {
      error = "\"" + text + "\" is out of the range of a float";
      return std::nullopt;
    }
    return PrefValue{key, static_cast<float>(*v)};
  }
  if (type == "string") return PrefValue{key, text};
  error = "the type must be int, float or string, not \"" + type + "\"";
  return std::nullopt;
}

void PrefValue::WriteTo(engine::Prefs& prefs) const {
  if (auto* i = std::get_if<int>(&value))
    prefs.SetInt(key, *i);
  else if (auto* f = std::get_if<float>(&value))
    prefs.SetFloat(key, *f);
  else
    prefs.SetString(key, std::get<std::string>(value));
}

}  // namespace app
