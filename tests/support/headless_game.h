#pragma once

// The real game, headless, as end-to-end fixtures drive it: its scene and store, script lines run
// as a step of the test, frames, and what the run wrote (analytics, log).

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "support/analytics_reader.h"
#include "support/temp_folder.h"

namespace testing_support {

class HeadlessGame {
 public:
  // On `dataDir`, or on a temporary folder of its own when that is empty; a 360 x 640 screen unless
  // given (the software renderer draws every frame a script steps).
  explicit HeadlessGame(const std::string& dataDir = {}, app::Settings settings = {}, int width = 360,
                        int height = 640)
      : own_(dataDir.empty() ? std::make_unique<test_support::TempFolder>() : nullptr),
        dataDir_(own_ ? own_->path() : dataDir),
        headless(dataDir_, std::move(settings), width, height) {
    EXPECT_TRUE(headless.started()) << headless.startError();
  }

  engine::Scene& scene() { return headless.app().scene(); }
  engine::Prefs& prefs() { return headless.app().prefs(); }
  const std::string& dataDir() const { return dataDir_; }

  // Runs script lines; the failing line's reason is the test's message. The first call also steps
  // the first frame, in which the scene starts.
  void Run(const std::string& script) { ASSERT_EQ(headless.Run(script), 0) << headless.lastError(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) headless.app().StepFrame();
  }

  // The names the given analytics service ("main" or "revenue") received, in order.
  std::vector<std::string> Events(const std::string& service) {
    return AnalyticsEvents(scene(), dataDir_, service);
  }
  int Count(const std::string& service, const std::string& name) {
    return CountAnalyticsEvent(scene(), dataDir_, service, name);
  }
  // How many lines of log.txt contain `text`.
  int LogLines(const std::string& text) {
    std::istringstream lines(app::testing::ReadText(dataDir_ + "/log.txt"));
    int n = 0;
    for (std::string line; std::getline(lines, line);) n += line.find(text) != std::string::npos;
    return n;
  }

 private:
  std::unique_ptr<test_support::TempFolder> own_;
  std::string dataDir_;

 public:
  app::testing::HeadlessApp headless;
};

}  // namespace testing_support
