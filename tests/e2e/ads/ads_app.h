#pragma once

// The real headless app for the advert and tutorial tests, with helpers that read what reached
// analytics.jsonl.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "engine/core/scene.h"
#include "services/analytics/analytics_sink.h"
#include "support/analytics_reader.h"

namespace ads_e2e {

// A smaller screen than a phone's keeps the software renderer quick over long waits.
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

class AdsApp {
 public:
  // `tutorialDone`: an earlier run finished the tutorial (and quit), as on a second day of play.
  explicit AdsApp(bool tutorialDone, const std::string& settings = "{}") {
    if (const char* keep = std::getenv("HUEVILLE_SHOTS"); keep && *keep) shots_ = keep;
    std::string error;
    auto parsed = app::Settings::Parse(settings, error);
    EXPECT_TRUE(parsed) << error;
    if (tutorialDone) {
      app::testing::HeadlessApp first(dataDir(), *parsed, WIDTH, HEIGHT);
      EXPECT_EQ(first.Run("set-pref TutorialEnd int 1\nquit"), 0) << first.lastError();
    }
    app_ = std::make_unique<app::testing::HeadlessApp>(dataDir(), *parsed, WIDTH, HEIGHT);
    EXPECT_TRUE(app_->started()) << app_->startError();
  }

  std::string dataDir() const { return dir_ / "data"; }
  app::testing::HeadlessApp& headless() { return *app_; }
  engine::Scene& scene() { return app_->app().scene(); }

  // Runs script lines; the failing line's reason on failure.
  ::testing::AssertionResult Run(const std::string& script) {
    // Relative files (screenshots) go to the test's folder, or to HUEVILLE_SHOTS to be looked at.
    if (app_->Run(script, shots_.empty() ? dir_.path() : shots_) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << app_->lastError();
  }

  // Lets game time pass on the real scene without drawing each frame: minutes on the board would
  // otherwise cost minutes of software rendering.
  void Pass(double seconds) {
    for (long frames = std::lround(seconds * 60); frames > 0; --frames) {
      scene().Step(app::App::FRAME_SECONDS);
      scene().EndFrame();
    }
  }

  // "service name" of every analytics line so far.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const nlohmann::json& json : testing_support::AnalyticsLines(scene(), dataDir()))
      out.push_back(json.is_discarded()
                        ? "<not JSON>"
                        : json["service"].get<std::string>() + " " + json["name"].get<std::string>());
    return out;
  }
  int Count(const std::string& line) {
    auto sent = Sent();
    return static_cast<int>(std::count(sent.begin(), sent.end(), line));
  }

 private:
  app::testing::TempDir dir_;
  std::string shots_;
  std::unique_ptr<app::testing::HeadlessApp> app_;
};

}  // namespace ads_e2e
