#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The settings file: one JSON object whose sections configure the game ("game", handed to
// GameConfig::ApplySettings) and the outside services ("ads", "analytics", "report"). Keys and
// addresses live only here, never in code; the file is checked when it is read so that a typo
// stops the program at once instead of leaving a service quietly misconfigured.
class Settings {
 public:
  static constexpr const char* SECTIONS[] = {"game", "ads", "analytics", "report", "debug", "gallery"};
  static constexpr const char* REDACTED = "<set>";

  // Built-in defaults: every section empty, so each part keeps its own defaults and no secret.
  Settings() : root_(nlohmann::json::object()) {}

  // Reads and checks a file. A missing file is an error only when `required` (given on the
  // command line); otherwise it gives the built-in defaults. The error is one line and never
  // holds a value from the file, since values may be keys.
  static std::optional<Settings> Load(const std::string& path, bool required, std::string& error);
  static std::optional<Settings> Parse(std::string_view text, std::string& error);

  // The section's object, or an empty object when the file has none.
  const nlohmann::json& Section(std::string_view name) const;
  const nlohmann::json& game() const { return Section("game"); }

  // The testers' aids ("debug" section): the on-screen console and the hidden cheat panel. Off
  // unless set, except in a debug build, where both default to on.
  static constexpr bool DEBUG_TOOLS_DEFAULT = HUEVILLE_DEBUG_TOOLS != 0;
  bool debugConsole() const;
  bool debugCheats() const;

  // The whole settings with every secret replaced by "<set>" (an empty secret stays empty) and the
  // user info and query of every address cut, for dumps and logs.
  nlohmann::json Redacted() const;
  // Names of values that are secrets: anything called a key, secret, token or password.
  static bool IsSecretName(std::string_view name);

  // Keys no part of the game reads ("ads.loadSecs"), each once, in file order. A misspelt key
  // would otherwise leave its value (a secret, say) silently unset.
  const std::vector<std::string>& unknownKeys() const { return unknownKeys_; }

  // Where the settings came from, for the start-up log line.
  const std::string& source() const { return source_; }

 private:
  nlohmann::json root_;
  std::string source_ = "built-in defaults";
  std::vector<std::string> unknownKeys_;
};

}  // namespace app
