#pragma once

#include <string>

namespace game {

// Advert unit identifiers per platform. The advert service reads its own settings; the game
// keeps these only as configuration and never logs them.
struct AdUnitConfig {
  std::string androidInterstitial;
  std::string iosInterstitial;
  std::string androidBanner;
  std::string iosBanner;
  std::string androidRewarded;
  std::string iosRewarded;
};

}  // namespace game
