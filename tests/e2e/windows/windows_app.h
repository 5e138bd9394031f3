#pragma once

// The real headless scene on a small screen, for the windows over the home screen: the rate
// prompt, the daily bonus and the settings panel. Several apps may run on one data folder in turn,
// as a player's starts do. The player has started before: the first-run introduction is behind them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "services/analytics/analytics_sink.h"
#include "support/headless_game.h"

namespace windows_test {

struct WindowsApp : testing_support::HeadlessGame {
  // `hoursLater` moves the wall clock before the first frame: the start happens that much later.
  explicit WindowsApp(const std::string& dataDir, double hoursLater = 0)
      : HeadlessGame(app::testing::ReturningPlayer(dataDir)) {
    scene().wallClock().Advance(hoursLater * 3600);
  }
};

}  // namespace windows_test
