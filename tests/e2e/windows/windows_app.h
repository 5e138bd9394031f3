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
#include "support/analytics_reader.h"

namespace windows_test {

struct WindowsApp {
  // `hoursLater` moves the wall clock before the first frame: the start happens that much later.
  explicit WindowsApp(const std::string& dataDir, double hoursLater = 0)
      : dir(dataDir), headless(app::testing::ReturningPlayer(dataDir), {}, 360, 640) {
    EXPECT_TRUE(headless.started()) << headless.startError();
    scene().wallClock().Advance(hoursLater * 3600);
  }

  engine::Scene& scene() { return headless.app().scene(); }
  engine::Prefs& prefs() { return headless.app().prefs(); }

  // Runs script lines; the failing line's reason is the test's message. The first call also steps
  // the first frame, in which the scene starts.
  void Run(const std::string& script) { ASSERT_EQ(headless.Run(script), 0) << headless.lastError(); }

  // The names the given service ("main" or "revenue") received, in order.
  std::vector<std::string> Events(const std::string& service) {
    return testing_support::AnalyticsEvents(scene(), dir, service);
  }
  int Count(const std::string& service, const std::string& name) {
    return testing_support::CountAnalyticsEvent(scene(), dir, service, name);
  }
  // How many lines of log.txt contain `text`.
  int LogLines(const std::string& text) {
    std::istringstream lines(app::testing::ReadText(dir + "/log.txt"));
    int n = 0;
    for (std::string line; std::getline(lines, line);) n += line.find(text) != std::string::npos;
    return n;
  }

  std::string dir;
  app::testing::HeadlessApp headless;
};

}  // namespace windows_test
