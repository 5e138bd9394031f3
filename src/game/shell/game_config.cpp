/*
 * Copies values from a parsed JSON object into the configuration fields. ApplySettings names each
 * key, and the field's type picks the Read overload that checks and stores it. Fields are handled
 * one by one, so a bad value does not stop the rest, and applying a second section changes only
 * the keys it holds.
 */
#include "game/shell/game_config.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/log.h"

namespace game {
namespace {

// Values are never put in these lines: some of them are keys.
void WrongType(std::string_view key, std::string_view expected) {
  engine::Log::Warning("GameConfig: setting \"" + std::string(key) + "\" is not " + std::string(expected) +
                       "; keeping the current value");
}

void Read(const nlohmann::json& section, std::string_view key, std::string& field) {
  auto it = section.find(key);
  // A missing key is normal and gives no log line; the field keeps its default or earlier value.
  if (it == section.end()) return;
  if (it->is_string()) {
    // An empty text is a value like another and replaces what the field held.
    field = it->get<std::string>();
  } else {
    WrongType(key, "a text");
  }
}

void Read(const nlohmann::json& section, std::string_view key, int& field) {
  auto it = section.find(key);
  if (it == section.end()) return;
  // The range is tested before the conversion, so 3000000000 is refused instead of being squeezed
  // into an int. A number written as 10.0 is refused too, as JSON parsing makes it a
  // floating-point value.
  if (it->is_number_integer() && *it >= INT32_MIN && *it <= INT32_MAX) {
    field = it->get<int>();
  } else {
    WrongType(key, "a whole number");
  }
}

void Read(const nlohmann::json& section, std::string_view key, bool& field) {
  auto it = section.find(key);
  if (it == section.end()) return;
  // No conversion is tried: 1 or the text "true" counts as a wrong type.
  if (it->is_boolean()) {
    field = it->get<bool>();
  } else {
    WrongType(key, "true or false");
  }
}

}  // namespace

void GameConfig::ApplySettings(const nlohmann::json& section) {
  if (!section.is_object()) {
    engine::Log::Warning("GameConfig: the \"game\" settings are not an object; nothing applied");
    return;
  }
  Read(section, "adPeriod", adPeriod);
  Read(section, "rewardedVideoAmount", rewardedVideoAmount);
  Read(section, "androidPackageID", androidPackageID);
  Read(section, "iosAppID", iosAppID);
  Read(section, "jsonUrl", jsonUrl);
  Read(section, "jsonBinSecretKey", jsonBinSecretKey);
  Read(section, "addItemsToTop", addItemsToTop);
  Read(section, "downloadTimeoutSeconds", downloadTimeoutSeconds);
  if (auto it = section.find("admob"); it != section.end()) {
    if (!it->is_object()) {
      WrongType("admob", "an object");
    } else {
      Read(*it, "androidInterstitial", admob.androidInterstitial);
      Read(*it, "iosInterstitial", admob.iosInterstitial);
      Read(*it, "androidBanner", admob.androidBanner);
      Read(*it, "iosBanner", admob.iosBanner);
      Read(*it, "androidRewarded", admob.androidRewarded);
      Read(*it, "iosRewarded", admob.iosRewarded);
    }
  }
}

}  // namespace game
