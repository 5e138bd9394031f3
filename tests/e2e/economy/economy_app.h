#pragma once

// The real headless scene with what the economy's windows need: the wallet, the windows, the booster
// controllers, the house adverts, the toast and the analytics file.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "game/economy/bomb_controller.h"
#include "game/economy/bucket_controller.h"
#include "game/economy/help_controller.h"
#include "services/analytics/analytics_sink.h"
#include "support/scene_lookup.h"

namespace economy_test {

struct EconomyApp {
  EconomyApp() {
    EXPECT_TRUE(headless.started()) << headless.startError();
    EXPECT_NE(game::BucketController::TryInstance(), nullptr) << "the scene's booster controllers";
    // A fresh installation's first-run tutorial would lie over the board.
    prefs().SetInt("TutorialEnd", 1);
  }

  engine::Scene& scene() { return headless.app().scene(); }
  engine::Prefs& prefs() { return headless.app().prefs(); }
  game::BucketController& bucket() { return test_support::InstanceOf<game::BucketController>(); }
  game::BombController& bomb() { return test_support::InstanceOf<game::BombController>(); }

  // Runs script lines; the failing line's reason is the test's message.
  void Run(const std::string& script) { ASSERT_EQ(headless.Run(script), 0) << headless.lastError(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) headless.app().StepFrame();
  }

  // The names the given service ("main" or "revenue") received, in order.
  std::vector<std::string> Events(const std::string& service) {
    if (auto* sink = scene().GetService<services::AnalyticsSink>()) sink->Flush();
    std::vector<std::string> names;
    std::istringstream lines(app::testing::ReadText(dir / services::AnalyticsSink::FILE_NAME));
    for (std::string line; std::getline(lines, line);) {
      auto event = nlohmann::json::parse(line, nullptr, false);
      if (!event.is_discarded() && event.value("service", "") == service)
        names.push_back(event.value("name", ""));
    }
    return names;
  }
  int Count(const std::string& service, const std::string& name) {
    int n = 0;
    for (const auto& e : Events(service)) n += e == name;
    return n;
  }

  app::testing::TempDir dir;
  // Quick adverts (loaded in 0.1 s, videos of 1 s) on a small screen, since the software
  // renderer draws every frame of the scripts.
  static app::Settings QuickAdverts() {
    std::string error;
    auto settings = app::Settings::Parse(R"({"ads": {"loadSeconds": 0.1, "rewardedSeconds": 1}})", error);
    EXPECT_TRUE(settings) << error;
    return settings ? *settings : app::Settings{};
  }
  app::testing::HeadlessApp headless{dir.path(), QuickAdverts(), 360, 640};
};

}  // namespace economy_test
