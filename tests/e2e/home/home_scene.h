#pragma once

// The real game, headless, on the shipped assets with small JapanHome pictures whose tiles the
// tests know: picture N is 4 x 4 with two tiles, (0, 0) and (1, 0), in one colour; every other
// pixel is white. A returning player's data folder (the first run behind them) unless a test
// asks for a fresh one.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/app_test_support.h"
#include "app/script/script_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/image/image_codec.h"
#include "engine/image/texture.h"
#include "engine/store/prefs.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_state.h"
#include "game/library/game_controller.h"
#include "game/library/library_item.h"
#include "services/analytics/analytics_sink.h"
#include "support/analytics_reader.h"
#include "support/headless_game.h"
#include "support/scene_lookup.h"

namespace home_e2e {

inline constexpr int PICTURES = 30;

inline void MakeAssets(const std::string& root) {
  namespace fs = std::filesystem;
  const fs::path shipped = fs::path(HUEVILLE_SOURCE_DIR) / "assets";
  fs::create_directories(root + "/pictures");
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "pictures")
      fs::create_directory_symlink(entry.path(), fs::path(root) / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(shipped / "pictures"))
    if (entry.path().filename() != "JapanHome")
      fs::create_directory_symlink(entry.path(), fs::path(root) / "pictures" / entry.path().filename());
  const std::string folder = root + "/pictures/JapanHome";
  fs::create_directories(folder);
  for (int n = 1; n <= PICTURES; ++n) {
    engine::Texture color(4, 4), gray(4, 4);
    color.Fill(engine::Color::White());
    gray.Fill(engine::Color::White());
    const engine::Color ink = engine::Color::FromBytes(40 + n * 6, 90, 200 - n * 5);
    for (int x = 0; x < 2; ++x) {
      color.SetPixel(x, 0, ink);
      gray.SetPixel(x, 0, engine::Color::FromBytes(120, 120, 120));
    }
    ASSERT_TRUE(engine::SavePngFile(folder + "/" + std::to_string(n) + ".png", color));
    ASSERT_TRUE(engine::SavePngFile(folder + "/" + std::to_string(n) + "_gray.png", gray));
  }
}

class HomeScene : public testing::Test {
 protected:
  void SetUp() override {
    game::GameState::Reset();
    MakeAssets(dir_ / "assets");
  }
  void TearDown() override { game::GameState::Reset(); }

  // Quick adverts (loaded in 0.1 s, videos of 1 s) on a small screen. A new app on the same data
  // folder each time (the same player coming back).
  void Start(bool returning = true, int width = 360, int height = 640) {
    game_.reset();
    using testing_support::HeadlessGame;
    auto settings = HeadlessGame::ParseSettings(R"({"ads": {"loadSeconds": 0.1, "rewardedSeconds": 1}})");
    auto options = HeadlessGame::Options(dataDir(), std::move(settings), width, height);
    options.returningPlayer = returning;
    options.assetDir = dir_ / "assets";
    options.scriptDir = dir_.path();
    game_ = std::make_unique<testing_support::HeadlessGame>(std::move(options));
    ASSERT_TRUE(game_->headless().started());
    Script("frames 1\n");
  }

  std::string dataDir() const { return dir_ / "data"; }
  // Lets game time pass on the real scene without drawing each frame (long waits would otherwise
  // cost seconds of software rendering).
  void Pass(double seconds) {
    for (long frames = std::lround(seconds * 60); frames > 0; --frames) {
      scene().Step(app::App::FRAME_SECONDS);
      scene().EndFrame();
    }
  }
  int Run(const std::string& script) { return game_->RunStatus(script); }
  void Script(const std::string& script) { ASSERT_EQ(Run(script), 0) << game_->lastError(); }

  app::App& app() { return game_->app(); }
  engine::Scene& scene() { return game_->scene(); }
  engine::Prefs& prefs() { return game_->prefs(); }
  game::GameController& controller() { return test_support::InstanceOf<game::GameController>(); }
  // The library's thumbnail of item `name`.
  game::LibraryItem& Item(const std::string& name) {
    for (auto& ref : controller().allItems)
      if (game::LibraryItem* item = ref.get(); item && item->itemName == name) return *item;
    throw test_support::MissingInScene("no library item " + name);
  }
  // The thumbnails of the own-works grid, by object name, in grid order.
  std::vector<std::string> WorkCells() {
    std::vector<std::string> names;
    for (const auto& child : controller().myWorkGridLayout->gameObject().children())
      if (!child->IsDestroyed()) names.push_back(child->name());
    return names;
  }
  // Closes the interstitial card that tab switches and board openings bring up.
  void CloseAdvert() {
    if (Run("expect Interstitial active\n") == 0) Script("tap Interstitial/CloseButton\n");
  }
  // Paints the two tiles of the open picture.
  void PaintPicture() { Script("tile 0 0\ntile 1 0\n"); }

  std::vector<std::string> Events(const std::string& service) { return game_->Events(service); }
  int Count(const std::string& service, const std::string& name) { return game_->Count(service, name); }
  int LogCount(const std::string& text) {
    const std::string log = app::testing::ReadText(dataDir() + "/log.txt");
    int n = 0;
    for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  }

  app::testing::TempDir dir_;
  std::unique_ptr<testing_support::HeadlessGame> game_;
};

}  // namespace home_e2e
