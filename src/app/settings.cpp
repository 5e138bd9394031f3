/*
 * Turns JSON text into a checked Settings object, or into an error text for the caller. Load reads
 * a file and hands its text to Parse, which refuses unknown sections first, then checks the values
 * inside the known ones, and keeps the JSON tree only when nothing was refused. Misspelt keys
 * inside most sections do not stop the start; they are collected in a list. Later reads go through
 * Section to the stored tree, while Redacted works on a copy, so masking never changes the values
 * in use.
 */
#include "app/settings.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/files/atomic_file.h"
#include "engine/files/json_reader.h"
#include "engine/web/web_request.h"
#include "services/adverts/house_advert_settings.h"
#include "services/analytics/analytics_settings.h"

namespace app {
namespace {

// Settings are a few kilobytes; a huge file is a mistake, not settings.
constexpr std::size_t MAX_SETTINGS_BYTES = 1 << 20;

// The JSON types a "game" field can be required to have. A new one needs a case both in HasKind,
// which tests a value, and in KindName, which words the error.
enum class Kind { Text, Integer, Boolean, Object };

// One row of GAME_FIELDS. CheckGame uses the name and the kind, IsKnownKey only the name, so a new
// row makes a field known to both.
struct Field {
  const char* name;
  Kind kind;
};

// The "game" section feeds GameConfig; its fields are checked here so a wrong type is an error
// at start rather than a silently kept default.
constexpr Field GAME_FIELDS[] = {
    {"jsonUrl", Kind::Text},
    {"jsonBinSecretKey", Kind::Text},
    {"androidPackageID", Kind::Text},
    {"iosAppID", Kind::Text},
    {"adPeriod", Kind::Integer},
    {"rewardedVideoAmount", Kind::Integer},
    {"addItemsToTop", Kind::Boolean},
    {"admob", Kind::Object},
    {"downloadTimeoutSeconds", Kind::Integer},
    {"safeAreaInsets", Kind::Object},
};
// No kind is listed because each of these must be a text. CheckGame and IsKnownKey share the list.
constexpr const char* ADMOB_FIELDS[] = {"androidInterstitial", "iosInterstitial", "androidBanner",
                                        "iosBanner",           "androidRewarded", "iosRewarded"};

bool HasKind(const nlohmann::json& value, Kind kind) {
  switch (kind) {
    case Kind::Text:
      return value.is_string();
    case Kind::Integer:
      // The JSON library keeps 5.0 as a floating-point number, so it is refused here although its
      // value is whole. 2147483647 passes and 2147483648 does not.
      return value.is_number_integer() && value >= INT32_MIN && value <= INT32_MAX;
    case Kind::Boolean:
      return value.is_boolean();
    case Kind::Object:
      return value.is_object();
  }
  return false;
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Text:
      return "a text";
    case Kind::Integer:
      return "a whole number";
    case Kind::Boolean:
      return "true or false";
    case Kind::Object:
      return "an object";
  }
  return "";
}

// Returns the first problem found, or nothing. Absent fields are accepted. The loop over kinds
// must stay first: the checks after it search "admob" and walk "safeAreaInsets" as objects, and
// compare the other fields as numbers, without testing their types again.
std::optional<std::string> CheckGame(const nlohmann::json& game) {
  for (const Field& f : GAME_FIELDS) {
    auto it = game.find(f.name);
    if (it != game.end() && !HasKind(*it, f.kind))
      return std::string("\"game.") + f.name + "\" must be " + KindName(f.kind);
  }
  if (auto found = game.find("admob"); found != game.end()) {
    const nlohmann::json& admob = *found;
    for (const char* name : ADMOB_FIELDS) {
      auto it = admob.find(name);
      if (it != admob.end() && !it->is_string())
        return std::string("\"game.admob.") + name + "\" must be a text";
    }
  }
  if (auto it = game.find("adPeriod"); it != game.end() && *it < 0)
    return "\"game.adPeriod\" must not be negative";
  if (auto insets = game.find("safeAreaInsets"); insets != game.end()) {
    // Each side is optional, so {"top": 44} alone passes. The sides are not in the table of known
    // keys, so a misspelt one is refused here.
    for (auto it = insets->begin(); it != insets->end(); ++it) {
      const std::string& side = it.key();
      if (side != "left" && side != "top" && side != "right" && side != "bottom")
        return "\"game.safeAreaInsets\" has an unknown side \"" + side + "\" (left, top, right, bottom)";
      if (!it->is_number_integer() || *it < 0 || *it > 10000)
        return "\"game.safeAreaInsets." + side + "\" must be a whole number of pixels from 0 to 10000";
    }
  }
  // Both ends are allowed: 1 and 300 pass, 0 and 301 are refused.
  if (auto it = game.find("downloadTimeoutSeconds"); it != game.end() && (*it < 1 || *it > 300))
    return "\"game.downloadTimeoutSeconds\" must be from 1 to 300";
  return std::nullopt;
}

// Walks the keys that are present, so an empty section passes and either flag may be left out.
std::optional<std::string> CheckDebug(const nlohmann::json& debug) {
  for (auto it = debug.begin(); it != debug.end(); ++it) {
    if (it.key() != "console" && it.key() != "cheats")
      return "unknown key \"debug." + it.key() + "\" (expected console or cheats)";
    if (!it.value().is_boolean()) return "\"debug." + it.key() + "\" must be true or false";
  }
  return std::nullopt;
}

// A flag that is absent takes the build's default, so a settings file needs to name only the flag
// it changes.
bool DebugFlag(const nlohmann::json& debug, const char* name) {
  auto it = debug.find(name);
  return it != debug.end() && it->is_boolean() ? it->get<bool>() : Settings::DEBUG_TOOLS_DEFAULT;
}

// Every key the game knows, per section; anything else is most likely a misspelt name (a secret
// that silently stays unset).
bool IsKnownKey(std::string_view section, std::string_view key) {
  if (section == "game")
    return std::any_of(std::begin(GAME_FIELDS), std::end(GAME_FIELDS),
                       [&](const Field& f) { return key == f.name; });
  if (section == "game.admob")
    return std::any_of(std::begin(ADMOB_FIELDS), std::end(ADMOB_FIELDS),
                       [&](const char* f) { return key == f; });
  if (section == "ads") return services::HouseAdvertSettings::IsKnownKey(key);
  if (section == "analytics") return services::AnalyticsSettings::IsKnownKey(key);
  if (section == "report") return key == "url";
  if (section == "gallery") return key == "folder";
  // "debug" refuses unknown keys outright (CheckDebug); there are no other sections.
  return true;
}

// Looks at the direct keys of each section, and goes one level deeper only for "admob" inside
// "game". A stray key "adPeriods" in "game" is listed as "game.adPeriods".
void FindUnknownKeys(const nlohmann::json& root, std::vector<std::string>& out) {
  auto scan = [&](const nlohmann::json& object, const std::string& section) {
    for (auto it = object.begin(); it != object.end(); ++it)
      if (!IsKnownKey(section, it.key())) out.push_back(section + "." + it.key());
  };
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (!it.value().is_object()) continue;
    scan(it.value(), it.key());
    if (it.key() == "game")
      if (auto admob = it.value().find("admob"); admob != it.value().end() && admob->is_object())
        scan(*admob, "game.admob");
  }
}

void RedactInPlace(nlohmann::json& value) {
  if (!value.is_object()) {
    if (value.is_array())
      for (auto& v : value) RedactInPlace(v);
    return;
  }
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (Settings::IsSecretName(it.key()) && !it.value().is_object() && !it.value().is_array()) {
      // Null and empty text stay as they are, so the redacted copy still shows that a secret is
      // not set. A number or a boolean under such a name counts as set and is replaced by the
      // marker text.
      bool empty = it.value().is_null() ||
                   (it.value().is_string() && it.value().get_ref<const std::string&>().empty());
      if (!empty) it.value() = Settings::REDACTED;
    } else {
      RedactInPlace(it.value());
    }
  }
}

// Addresses may carry a password (user:pass@host) or a key in their query (?apikey=...).
void RedactAddresses(nlohmann::json& value) {
  // Works on the text itself, whatever its key is called, so an address under a plain name such as
  // "url" is covered too. Texts without "://" are left alone. `text` refers to the string inside
  // `value`, so the replacement is built in full before it is assigned.
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (text.find("://") != std::string::npos) value = engine::RedactUrlForLog(text);
  } else if (value.is_structured()) {
    for (auto& v : value) RedactAddresses(v);
  }
}

}  // namespace

std::optional<Settings> Settings::Parse(std::string_view text, std::string& error) {
  // The depth limit keeps the redaction and the dumps, which walk the tree recursively, safe.
  auto parsed = engine::ParseJson(text);
  if (!parsed) {
    error = parsed.error();
    return std::nullopt;
  }
  nlohmann::json root = std::move(*parsed);
  if (!root.is_object()) {
    error = "the settings must be one JSON object";
    return std::nullopt;
  }
  // This pass comes before the section checks because they search each section by key, which needs
  // an object. It also stops at the first bad section.
  for (auto it = root.begin(); it != root.end(); ++it) {
    bool known =
        std::any_of(std::begin(SECTIONS), std::end(SECTIONS), [&](const char* s) { return it.key() == s; });
    if (!known) {
      error =
          "unknown section \"" + it.key() + "\" (expected game, ads, analytics, report, debug or gallery)";
      return std::nullopt;
    }
    if (!it.value().is_object()) {
      error = "section \"" + it.key() + "\" must be an object";
      return std::nullopt;
    }
  }
  // The checks compare and convert values; whatever the JSON library might still throw on a value
  // it holds is an error of that section, never an abort.
  const char* section = "game";
  try {
    if (auto game = root.find("game"); game != root.end()) {
      if (auto problem = CheckGame(*game)) {
        error = *problem;
        return std::nullopt;
      }
    }
    // Moved on before each check, so that the catch below names the section that was being read
    // when the library threw.
    section = "ads";
    if (auto ads = root.find("ads"); ads != root.end()) {
      if (auto problem = services::HouseAdvertSettings::Check(*ads)) {
        error = *problem;
        return std::nullopt;
      }
    }
    section = "analytics";
    if (auto analytics = root.find("analytics"); analytics != root.end()) {
      if (auto problem = services::AnalyticsSettings::Check(*analytics)) {
        error = *problem;
        return std::nullopt;
      }
    }
  } catch (const nlohmann::json::exception&) {
    error = std::string("section \"") + section + "\" holds a value that cannot be read";
    return std::nullopt;
  }
  // This section and the two after it sit outside the try block: their checks only look up keys
  // and test types, with no comparing or converting of values.
  if (auto report = root.find("report"); report != root.end()) {
    if (auto url = report->find("url"); url != report->end() && !url->is_string()) {
      error = "\"report.url\" must be a text";
      return std::nullopt;
    }
  }
  if (auto debug = root.find("debug"); debug != root.end()) {
    if (auto problem = CheckDebug(*debug)) {
      error = *problem;
      return std::nullopt;
    }
  }
  if (auto gallery = root.find("gallery"); gallery != root.end()) {
    if (auto folder = gallery->find("folder"); folder != gallery->end() && !folder->is_string()) {
      error = "gallery.folder must be text";
      return std::nullopt;
    }
  }
  Settings settings;
  // Must run before the next line, which moves the tree out of `root`.
  FindUnknownKeys(root, settings.unknownKeys_);
  settings.root_ = std::move(root);
  return settings;
}

// A missing file is an error only when `required` is set; otherwise the caller gets a default
// Settings with no source path assigned. A file that exists must be readable and pass Parse in
// both cases.
std::optional<Settings> Settings::Load(const std::string& path, bool required, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    if (!required) return Settings{};
    error = "settings file " + path + " does not exist";
    return std::nullopt;
  }
  auto bytes = engine::ReadFileBytes(path, MAX_SETTINGS_BYTES);
  if (!bytes) {
    error = "cannot read settings file " + path + (bytes.error().empty() ? "" : ": " + bytes.error());
    return std::nullopt;
  }
  std::string text(bytes->begin(), bytes->end());
  // Parse knows nothing of files, so its message goes into a separate text and the path is put in
  // front of it here.
  std::string reason;
  auto settings = Parse(text, reason);
  if (!settings) {
    error = "settings file " + path + ": " + reason;
    return std::nullopt;
  }
  settings->source_ = path;
  return settings;
}

// A missing section gives one shared empty object, so callers can search the result without a null
// check. Otherwise the reference points into root_ and is good only while this Settings lives and
// keeps its tree.
const nlohmann::json& Settings::Section(std::string_view name) const {
  static const nlohmann::json EMPTY = nlohmann::json::object();
  auto it = root_.find(name);
  return it == root_.end() ? EMPTY : *it;
}

bool Settings::debugConsole() const {
  return DebugFlag(Section("debug"), "console");
}

bool Settings::debugCheats() const {
  return DebugFlag(Section("debug"), "cheats");
}

// Two passes over a copy: the first masks values by the name of their key, the second cleans
// addresses found in the remaining texts.
nlohmann::json Settings::Redacted() const {
  nlohmann::json copy = root_;
  RedactInPlace(copy);
  RedactAddresses(copy);
  return copy;
}

// Matches any part of the name without regard to case: "jsonBinSecretKey" becomes
// "jsonbinsecretkey" and matches on "key". A harmless name that happens to contain one of the
// words is masked as well.
bool Settings::IsSecretName(std::string_view name) {
  std::string lower(name);
  // The parameter is an unsigned char because tolower is undefined for negative values, which a
  // plain char can hold for bytes outside ASCII.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : {"key", "secret", "token", "password"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

}  // namespace app
