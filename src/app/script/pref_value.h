#pragma once

#include <optional>
#include <string>
#include <variant>

namespace engine {
class Prefs;
}

namespace app {

// One store value written from outside the game: a script's set-pref line or a --pref option.
struct PrefValue {
  std::string key;
  std::variant<int, float, std::string> value;

  // KEY, a type of "int", "float" or "string", and the value's text; nothing (and the reason)
  // when the key is empty, the type unknown or the text not of the type.
  static std::optional<PrefValue> Parse(const std::string& key, const std::string& type,
                                        const std::string& text, std::string& error);
  // Writes it in memory, as the game does; it reaches the disk when the store is saved.
  void WriteTo(engine::Prefs& prefs) const;
};

}  // namespace app
