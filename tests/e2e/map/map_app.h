#pragma once

// The real game, headless, on a data folder that survives restarts: the map's stored progress is
// seeded, the app is started (again), and the scene is read back through the map's singletons.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "engine/store/sqlite_prefs.h"
#include "game/map/level.h"
#include "game/map/map_controller.h"
#include "game/map/staged_level.h"
#include "game/map/zoom.h"
#include "services/analytics/analytics_sink.h"
#include "support/analytics_reader.h"
#include "support/headless_game.h"
#include "support/scene_lookup.h"

namespace map_e2e {

using game::LevelKey;
using game::StateLevel;

struct MapApp : testing_support::HeadlessGame {
  // A returning player's data folder: the first run's loading picture and introduction do not
  // cover the home screen or move the map (the map's own first start, "CurrentLevel", is still
  // ahead).
  explicit MapApp(int width = 360, int height = 640) : HeadlessGame(Returning(width, height)) { ExpectMap(); }

  // Each start builds the map again.
  void Restart() {
    HeadlessGame::Restart();
    ExpectMap();
  }
  void Seed(const std::function<void(engine::Prefs&)>& write) {
    HeadlessGame::Seed(write);
    ExpectMap();
  }

  game::MapController& map() { return test_support::InstanceOf<game::MapController>(); }
  game::Zoom& zoom() { return test_support::InstanceOf<game::Zoom>(); }
  engine::Camera& camera() { return *zoom().camera; }

  game::StagedLevel& level(LevelKey key) {
    auto* level = dynamic_cast<game::StagedLevel*>(map().levels[static_cast<int>(key)].get());
    EXPECT_NE(level, nullptr);
    return *level;
  }
  engine::GameObject* Object(const std::string& path) { return scene().FindByPath(path); }
  // The alpha of the sprite of a level scene's element or part, by name.
  float Alpha(LevelKey key, const std::string& name) {
    engine::GameObject* o = Object("/MapView/Level_" + std::string(game::LevelKeyName(key)) + "/" + name);
    EXPECT_NE(o, nullptr) << name;
    auto* sprite = o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
    return sprite ? sprite->alpha() : -1;
  }

  void Complete(LevelKey key, int from, int to) {
    for (int n = from; n <= to; ++n)
      prefs().SetString("item_status_" + std::string(game::LevelKeyName(key)) + "_" + std::to_string(n),
                        "complete");
  }

  // The event names the main analytics service received, in order.
  std::vector<std::string> Events() { return HeadlessGame::Events("main"); }
  // A file in the data folder.
  std::string File(const std::string& name) const { return dataDir() + "/" + name; }

 private:
  static testing_support::GameOptions Returning(int width, int height) {
    auto options = Options({}, {}, width, height);
    options.returningPlayer = true;
    return options;
  }
  void ExpectMap() {
    if (running() && headless().started()) {
      EXPECT_NE(game::MapController::TryInstance(), nullptr) << "the scene's map";
    }
  }
};

// Collects the log lines that contain `part` while it lives.
struct LogLines {
  explicit LogLines(std::string part)
      : guard(engine::Log::Listen([this, part](engine::LogLevel, std::string_view line) {
          if (line.find(part) != std::string_view::npos) lines.emplace_back(line);
        })) {}
  std::vector<std::string> lines;
  engine::Log::ListenerGuard guard;
};

}  // namespace map_e2e
