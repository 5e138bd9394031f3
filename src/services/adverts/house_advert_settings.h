#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace services {

// How the house adverts behave: the settings file's "ads" section (docs/settings.md), and the
// script command `ads fill|nofill|fail-show`.
struct HouseAdvertSettings {
  enum class Fill { Always, Never, Ratio };

  Fill fill = Fill::Always;
  double fillRatio = 1;            // share of loads that fill, with Fill::Ratio
  double loadSeconds = 0.5;        // from a load request to ready (or no fill)
  bool failShow = false;           // loaded adverts fail when presented
  double interstitialSeconds = 5;  // an interstitial closes itself after this
  double rewardedSeconds = 5;      // length of a rewarded video
  std::string adPlatform = "house";
  std::string network = "HouseAds";
  std::string interstitialUnit = "house-interstitial";
  std::string rewardedUnit = "house-rewarded";
  std::string bannerUnit = "house-banner";
  double interstitialRevenue = 0.0035;
  double rewardedRevenue = 0.012;
  double bannerRevenue = 0.0004;

  // The reason the section is not valid (naming the key, never quoting a value), or none.
  // Keys this service does not know are left to others and not checked.
  static std::optional<std::string> Check(const nlohmann::json& section);
  // Whether the section has a key of this name (others are reported as unknown).
  static bool IsKnownKey(std::string_view key);
  // The defaults overridden by the section's valid entries.
  static HouseAdvertSettings FromJson(const nlohmann::json& section);
};

}  // namespace services
