#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace services {

// The settings file's "analytics" section (docs/settings.md).
struct AnalyticsSettings {
  // The attribution SDK key: 32 upper-case letters. A secret: never logged or dumped.
  std::string attributionKey;
  // false makes the main service's dependency check fail, as on a phone without its services.
  bool mainAvailable = true;

  // The reason the section is not valid (naming the key, never quoting a value), or none.
  // Keys this service does not know are left to others and not checked.
  static std::optional<std::string> Check(const nlohmann::json& section);
  // Whether the section has a key of this name (others are reported as unknown).
  static bool IsKnownKey(std::string_view key);
  static AnalyticsSettings FromJson(const nlohmann::json& section);
};

}  // namespace services
