/*
 * Turns the "analytics" settings section into an AnalyticsSettings value, with Check as the gate
 * that FromJson passes first so that its typed reads meet only the types they expect.
 */
#include "services/analytics/analytics_settings.h"

#include <nlohmann/json.hpp>

namespace services {

bool AnalyticsSettings::IsKnownKey(std::string_view key) {
  return key == "attributionKey" || key == "mainAvailable";
}

std::optional<std::string> AnalyticsSettings::Check(const nlohmann::json& section) {
  if (!section.is_object()) return "\"analytics\" must be an object";
  for (auto it = section.begin(); it != section.end(); ++it) {
    if (it.key() == "attributionKey") {
      if (!it->is_string()) return "\"analytics.attributionKey\" must be a text";
    } else if (it.key() == "mainAvailable") {
      if (!it->is_boolean()) return "\"analytics.mainAvailable\" must be true or false";
    }
  }
  return std::nullopt;
}

AnalyticsSettings AnalyticsSettings::FromJson(const nlohmann::json& section) {
  AnalyticsSettings s;
  // A reason from Check means the whole section is dropped: with attributionKey 5 and
  // mainAvailable false, the result still has an empty key and mainAvailable true.
  if (Check(section)) return s;
  if (auto it = section.find("attributionKey"); it != section.end())
    s.attributionKey = it->get<std::string>();
  if (auto it = section.find("mainAvailable"); it != section.end()) s.mainAvailable = it->get<bool>();
  return s;
}

}  // namespace services
