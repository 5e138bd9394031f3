/*
 * Checks how the game's configuration component takes its values from a JSON settings section.
 * ApplySettings overwrites the fields whose keys are present with the right type and leaves the
 * others as they were. For a wrong type it logs the key but not the value, so secrets stay out of
 * the log. Each test makes its own scene, as the component is also reached through TryInstance.
 */
#include "game/shell/game_config.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace game::shell_test {
namespace {

TEST(GameConfigTest, StartsWithItsDefaultsAndTakesTheSettingsSection) {
  engine::Scene scene;
  auto& config = scene.CreateObject("Config").AddComponent<GameConfig>();
  EXPECT_EQ(GameConfig::TryInstance(), &config);
  EXPECT_EQ(config.adPeriod, 10);
  EXPECT_TRUE(config.addItemsToTop);
  EXPECT_TRUE(config.jsonBinSecretKey.empty());  // keys live only in the settings file

  config.ApplySettings(nlohmann::json::parse(R"({
    "adPeriod": 30, "rewardedVideoAmount": 2, "androidPackageID": "town.hueville.app",
    "jsonUrl": "https://catalogue.example/pictures", "jsonBinSecretKey": "s3cret-key",
    "addItemsToTop": false, "admob": {"androidBanner": "banner-unit", "iosRewarded": "rewarded-unit"}
  })"));
  EXPECT_EQ(config.adPeriod, 30);
  EXPECT_EQ(config.rewardedVideoAmount, 2);
  EXPECT_EQ(config.androidPackageID, "town.hueville.app");
  EXPECT_EQ(config.iosAppID, "");
  EXPECT_EQ(config.jsonUrl, "https://catalogue.example/pictures");
  EXPECT_EQ(config.jsonBinSecretKey, "s3cret-key");
  EXPECT_FALSE(config.addItemsToTop);
  EXPECT_EQ(config.admob.androidBanner, "banner-unit");
  EXPECT_EQ(config.admob.iosRewarded, "rewarded-unit");
  // A nested section may be given in part: the keys it leaves out keep their empty defaults.
  EXPECT_EQ(config.admob.androidInterstitial, "");

  scene.Destroy(config.gameObject());
  // Destroy takes effect when the frame ends, so the lookup is tested after this call.
  scene.EndFrame();
  EXPECT_EQ(GameConfig::TryInstance(), nullptr);
}

TEST(GameConfigTest, WrongTypesKeepTheFieldAndTheLogNamesTheKeyNeverTheValue) {
  engine::Scene scene;
  auto& config = scene.CreateObject("Config").AddComponent<GameConfig>();
  config.jsonBinSecretKey = "kept-key";
  std::vector<std::string> lines;
  auto guard =
      engine::Log::Listen([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  config.ApplySettings(nlohmann::json::parse(R"({
    "adPeriod": "thirty", "jsonBinSecretKey": ["leaked-key"], "addItemsToTop": 1, "admob": "x"
  })"));
  EXPECT_EQ(config.adPeriod, 10);
  EXPECT_EQ(config.jsonBinSecretKey, "kept-key");
  // A 1 taken as true would look the same here; the count of four log lines shows that it was
  // refused.
  EXPECT_TRUE(config.addItemsToTop);
  ASSERT_EQ(lines.size(), 4u);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("leaked-key"), std::string::npos);
    EXPECT_EQ(line.find("kept-key"), std::string::npos);
  }
  // Second place follows the order in which the fields are read. The parsed object sorts its keys,
  // which would put this one last.
  EXPECT_NE(lines[1].find("jsonBinSecretKey"), std::string::npos);

  config.ApplySettings(nlohmann::json::array());
  EXPECT_EQ(lines.size(), 5u);
}

}  // namespace
}  // namespace game::shell_test
