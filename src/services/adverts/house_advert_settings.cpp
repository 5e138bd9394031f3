/*
 * Validates the "ads" section of the settings and turns it into a HouseAdvertSettings. The tables
 * below group keys by the type of their value and serve both IsKnownKey and Check, while "fill"
 * and "failShow" have rules of their own and are named apart. FromJson runs Check first and then
 * reads each key by name, so a new setting needs a table entry, a field and a line in FromJson.
 */
#include "services/adverts/house_advert_settings.h"

#include <nlohmann/json.hpp>
#include <span>

namespace services {
namespace {

constexpr const char* TEXT_KEYS[] = {"adPlatform", "network", "interstitialUnit", "rewardedUnit",
                                     "bannerUnit"};
constexpr const char* SECONDS_KEYS[] = {"loadSeconds", "interstitialSeconds", "rewardedSeconds"};
constexpr const char* REVENUE_KEYS[] = {"interstitialRevenue", "rewardedRevenue", "bannerRevenue"};

bool IsNonNegative(const nlohmann::json& v) {
  // Integers and fractions both pass. The type is tested first because get<double> throws on a
  // text.
  return v.is_number() && v.get<double>() >= 0;
}

}  // namespace

bool HouseAdvertSettings::IsKnownKey(std::string_view key) {
  if (key == "fill" || key == "failShow") return true;
  // The tables differ in length, so spans give them one type to loop over.
  for (const auto& keys :
       {std::span<const char* const>(TEXT_KEYS), std::span<const char* const>(SECONDS_KEYS),
        std::span<const char* const>(REVENUE_KEYS)})
    for (const char* k : keys)
      if (key == k) return true;
  return false;
}

std::optional<std::string> HouseAdvertSettings::Check(const nlohmann::json& section) {
  if (!section.is_object()) return "\"ads\" must be an object";
  // The first bad entry ends the check, so a section with two mistakes reports one at a time.
  for (auto it = section.begin(); it != section.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = it.value();
    auto in = [&](const auto& keys) {
      for (const char* k : keys)
        if (key == k) return true;
      return false;
    };
    if (key == "fill") {
      bool word = v.is_string() && (v == "always" || v == "never");
      // 0, 0.25 and 1 pass as ratios; 1.5 does not.
      bool ratio = v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 1;
      if (!word && !ratio) return "\"ads.fill\" must be \"always\", \"never\" or a number from 0 to 1";
    } else if (key == "failShow") {
      if (!v.is_boolean()) return "\"ads.failShow\" must be true or false";
    } else if (in(TEXT_KEYS)) {
      if (!v.is_string()) return "\"ads." + key + "\" must be a text";
    } else if (in(SECONDS_KEYS) || in(REVENUE_KEYS)) {
      if (!IsNonNegative(v)) return "\"ads." + key + "\" must be a number, 0 or more";
    }
  }
  return std::nullopt;
}

HouseAdvertSettings HouseAdvertSettings::FromJson(const nlohmann::json& section) {
  HouseAdvertSettings s;
  // One bad entry keeps every default, not just its own. Past this line the types are known, so
  // the get calls below cannot throw.
  if (Check(section)) return s;
  auto number = [&](const char* key, double& field) {
    // An absent key leaves the field's default in place.
    if (auto it = section.find(key); it != section.end()) field = it->get<double>();
  };
  auto text = [&](const char* key, std::string& field) {
    if (auto it = section.find(key); it != section.end()) field = it->get<std::string>();
  };
  if (auto it = section.find("fill"); it != section.end()) {
    if (it->is_string()) {
      // Check let only two words through, so anything but "never" is "always".
      s.fill = *it == "never" ? Fill::Never : Fill::Always;
    } else {
      s.fill = Fill::Ratio;
      s.fillRatio = it->get<double>();
    }
  }
  if (auto it = section.find("failShow"); it != section.end()) s.failShow = it->get<bool>();
  number("loadSeconds", s.loadSeconds);
  number("interstitialSeconds", s.interstitialSeconds);
  number("rewardedSeconds", s.rewardedSeconds);
  number("interstitialRevenue", s.interstitialRevenue);
  number("rewardedRevenue", s.rewardedRevenue);
  number("bannerRevenue", s.bannerRevenue);
  text("adPlatform", s.adPlatform);
  text("network", s.network);
  text("interstitialUnit", s.interstitialUnit);
  text("rewardedUnit", s.rewardedUnit);
  text("bannerUnit", s.bannerUnit);
  return s;
}

}  // namespace services
