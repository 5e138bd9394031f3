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
#include "support/headless_game.h"
#include "support/scene_lookup.h"

namespace economy_test {

struct EconomyApp : testing_support::HeadlessGame {
  EconomyApp() : HeadlessGame({}, QuickAdverts()) {
    EXPECT_NE(game::BucketController::TryInstance(), nullptr) << "the scene's booster controllers";
    // A fresh installation's first-run tutorial would lie over the board.
    prefs().SetInt("TutorialEnd", 1);
  }

  game::BucketController& bucket() { return test_support::InstanceOf<game::BucketController>(); }
  game::BombController& bomb() { return test_support::InstanceOf<game::BombController>(); }

  // Quick adverts (loaded in 0.1 s, videos of 1 s) on a small screen, since the software
  // renderer draws every frame of the scripts.
  static app::Settings QuickAdverts() {
    return ParseSettings(R"({"ads": {"loadSeconds": 0.1, "rewardedSeconds": 1}})");
  }
};

}  // namespace economy_test
