#pragma once

// The real game, headless, on a folder of assets that is the shipped one except for the pictures
// of JapanHome: small fixtures whose tiles and numbers the tests know. Scripts drive it as a
// player would; the board's own state is read back through its singletons.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/app_test_support.h"
#include "app/script/object_lookup.h"
#include "app/script/script_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/image/image_codec.h"
#include "engine/image/texture.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "game/board/board.h"
#include "game/board/board_tile_names.h"
#include "game/board/main_camera.h"
#include "game/board/tile.h"
#include "game/core/game_state.h"
#include "support/headless_game.h"
#include "support/scene_lookup.h"

namespace board_e2e {

inline constexpr engine::Color RED = engine::Color::FromBytes(220, 60, 60);
inline constexpr engine::Color BLUE = engine::Color::FromBytes(50, 80, 200);
inline constexpr engine::Color GREEN = engine::Color::FromBytes(60, 170, 90);

// A picture drawn by a rule on its pixels, with a plain gray image of the given size.
struct Fixture {
  int width = 32, height = 32;
  std::function<engine::Color(int x, int y)> pixel;
  int grayWidth = 0, grayHeight = 0;  // 0: as the colour image
};

// JapanHome 1, 32 x 32. Number 1 is RED, 2 is BLUE, 3 is GREEN (their first appearance in tile
// order, x outer and y inner):
//   y 0..15   RED for x 0..15, GREEN for x 16..31
//   y 16..31  BLUE where x % 3 == 2, RED elsewhere
//   (31, 31) transparent and (30, 31) white: no tiles.
// So row 17 reads RED RED BLUE RED RED BLUE ... from x = 0.
inline engine::Color Stripes(int x, int y) {
  if (x == 31 && y == 31) return engine::Color::Clear();
  if (x == 30 && y == 31) return engine::Color::White();
  if (y < 16) return x < 16 ? RED : GREEN;
  return x % 3 == 2 ? BLUE : RED;
}
inline constexpr int STRIPES_TILES = 32 * 32 - 2;

// JapanHome 2, 32 x 32 of eight colours, four columns each: number n covers x = 4n - 4 .. 4n - 1.
inline engine::Color EightColours(int x, int) {
  const int n = x / 4;
  return engine::Color::FromBytes(30 + n * 28, 200 - n * 20, 90 + (n % 3) * 50);
}

inline void WritePicture(const std::string& folder, const std::string& name, const Fixture& f) {
  engine::Texture color(f.width, f.height),
      gray(f.grayWidth ? f.grayWidth : f.width, f.grayHeight ? f.grayHeight : f.height);
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) color.SetPixel(x, y, f.pixel(x, y));
  gray.Fill(engine::Color::FromBytes(150, 150, 150));
  ASSERT_TRUE(engine::SavePngFile(folder + "/" + name + ".png", color));
  ASSERT_TRUE(engine::SavePngFile(folder + "/" + name + "_gray.png", gray));
}

// The shipped assets, linked, with pictures/JapanHome replaced by the fixtures 1 .. 5:
// 1 stripes, 2 eight colours, 3 not square, 4 too large, 5 a gray image smaller than the colour,
// 6 and 7 stripes at 16 x 16 and 128 x 128.
inline void MakeAssets(const std::string& root) {
  namespace fs = std::filesystem;
  const fs::path shipped = fs::path(HUEVILLE_SOURCE_DIR) / "assets";
  fs::create_directories(root);
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "pictures")
      fs::create_directory_symlink(entry.path(), fs::path(root) / entry.path().filename());
  const std::string pictures = root + "/pictures/JapanHome";
  fs::create_directories(pictures);
  WritePicture(pictures, "1", {32, 32, Stripes});
  WritePicture(pictures, "2", {32, 32, EightColours});
  WritePicture(pictures, "3", {32, 24, Stripes});
  WritePicture(pictures, "4", {300, 300, [](int, int) { return RED; }});
  WritePicture(pictures, "5", {32, 32, Stripes, 16, 16});
  WritePicture(pictures, "6", {16, 16, Stripes});
  WritePicture(pictures, "7", {128, 128, Stripes});
}

class BoardScene : public testing::Test {
 protected:
  void SetUp() override {
    MakeAssets(dir_ / "assets");
    Start();
  }

  // A new app on the same data folder (the same player coming back).
  void Start(int width = 1080, int height = 1920) {
    game_.reset();
    auto options = testing_support::HeadlessGame::Options(dataDir(), {}, width, height);
    options.assetDir = dir_ / "assets";
    options.scriptDir = dir_.path();
    options.jobWorkers = jobWorkers_;
    options.mobile = mobile_;
    game_ = std::make_unique<testing_support::HeadlessGame>(std::move(options));
    ASSERT_TRUE(game_->headless().started());
  }

  // Worker threads of the app's job queue from the next Start; 0 runs jobs between frames.
  void SetJobWorkers(int workers) { jobWorkers_ = workers; }
  // The phone's paths (--platform mobile) from the next Start.
  void SetMobile(bool mobile) { mobile_ = mobile; }

  // The player's data folder; a test may switch to another (a new player) before Start.
  std::string dataDir() const { return dir_ / dataName_; }

  int Run(const std::string& script) { return game_->RunStatus(script); }
  void Script(const std::string& script) { ASSERT_EQ(Run(script), 0) << game_->lastError(); }
  // The script fails, and its reason contains `reason`.
  void ScriptFails(const std::string& script, const std::string& reason) {
    ASSERT_NE(Run(script), 0) << "the script passed: " << script;
    EXPECT_NE(game_->lastError().find(reason), std::string::npos) << game_->lastError();
  }

  app::App& app() { return game_->app(); }
  engine::Scene& scene() { return game_->scene(); }
  game::Board& board() { return test_support::InstanceOf<game::Board>(); }
  engine::Camera& camera() { return *board().links().boardCam; }
  game::Tile& TileAt(int x, int y) {
    game::Tile* tile = board().tiles().TileAt(x, y);
    EXPECT_NE(tile, nullptr) << "no tile at " << x << ", " << y;
    return *tile;
  }
  bool Painted(int x, int y) { return TileAt(x, y).isPainted; }
  // The tile as scripts address it ("Tile_X_Y" under the board).
  app::Target TileTarget(int x, int y) {
    return {board().gameObject(), test_support::ComponentOf<game::BoardTileNames>(board().gameObject()),
            TileAt(x, y).index};
  }

  // Where a player touches the tile now, in screen pixels, as "X Y" for a script.
  std::string At(int x, int y) {
    app::ObjectLookup lookup(scene());
    std::string error;
    auto point = lookup.TapPoint(TileTarget(x, y), error);
    EXPECT_TRUE(point) << error;
    if (!point) return "0 0";
    return std::to_string(static_cast<int>(point->x)) + " " + std::to_string(static_cast<int>(point->y));
  }

  std::string Pref(const std::string& key) {
    auto* prefs = scene().GetService<engine::Prefs>();
    return prefs ? prefs->GetString(key) : "";
  }

  app::testing::TempDir dir_;
  std::string dataName_ = "data";
  int jobWorkers_ = 2;
  bool mobile_ = false;
  std::unique_ptr<testing_support::HeadlessGame> game_;
};

}  // namespace board_e2e
