#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/app_test_support.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/economy/random_present_window.h"

namespace {

using app::testing::TempDir;

// The presents one headless run draws at ten openings, with the given seed (none: the default).
std::vector<int> PresentsDrawn(std::optional<std::uint32_t> seed) {
  TempDir dir;
  app::AppConfig config;
  config.headless = true;
  // A hang ends the run with exit code 3 rather than waiting for the test's time-out.
  config.watchdogFail = true;
  config.dataDir = dir.path();
  config.assetDir = std::string(HUEVILLE_SOURCE_DIR) + "/assets";
  config.screenWidth = 360;
  config.screenHeight = 640;
  config.seed = seed;
  app::App app(std::move(config));
  std::string error;
  EXPECT_TRUE(app.Start(error)) << error;
  engine::GameObject* root = app.scene().FindByPath("/EconomyWindows");
  auto* window = root ? root->GetComponent<game::RandomPresentWindow>() : nullptr;
  EXPECT_TRUE(window);
  std::vector<int> drawn;
  for (int i = 0; window && i < 10; ++i) {
    window->OpenWindow();
    drawn.push_back(static_cast<int>(window->typePresentReward));
  }
  return drawn;
}

TEST(SeedTest, HeadlessRunsRepeatTheirDrawsAndTheSeedChangesThem) {
  const std::vector<int> fixed = PresentsDrawn(std::nullopt);
  EXPECT_EQ(PresentsDrawn(std::nullopt), fixed);
  // Ties the default to the constant: giving no seed must equal giving this one.
  EXPECT_EQ(PresentsDrawn(app::App::HEADLESS_SEED), fixed);
  const std::vector<int> seven = PresentsDrawn(7);
  EXPECT_EQ(PresentsDrawn(7), seven);
  EXPECT_NE(seven, fixed);
}

}  // namespace
