#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/ref.h"
#include "game/shell/ad_unit_config.h"
#include "game/shell/singleton.h"

namespace game {

// Values the game is configured with. Every key and address comes from the settings file (its
// "game" object, handed over by the app); nothing secret is written in code or logged.
class GameConfig : public Singleton<GameConfig, SingletonPolicy::Latest> {
 public:
  GameConfig() { DisableUpdates(); }

  AdUnitConfig admob;
  // Seconds of the interstitial gate.
  int adPeriod = 10;
  int rewardedVideoAmount = 0;
  // The app's store identifier, for the store link.
  std::string androidPackageID;
  std::string iosAppID;
  // The catalogue endpoint and the access key sent with its request.
  std::string jsonUrl;
  std::string jsonBinSecretKey;
  // New catalogue pictures go to the top of the library.
  bool addItemsToTop = true;
  // Longest wait for one catalogue or picture download, redirects included.
  int downloadTimeoutSeconds = 20;

  // Fills the fields present in `section` (the settings file's "game" object, same names as the
  // fields; "admob" an object of the six unit names). A value of the wrong type keeps the
  // field as it was, with a log line naming the key only.
  void ApplySettings(const nlohmann::json& section);
};

}  // namespace game
