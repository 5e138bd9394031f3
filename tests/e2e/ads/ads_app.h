#pragma once

// The real headless app for the advert and tutorial tests, with helpers that read what reached
// analytics.jsonl.

#include <gtest/gtest.h>

#include <algorithm>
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
#include "support/headless_game.h"
#include "support/temp_folder.h"

namespace ads_e2e {

// A smaller screen than a phone's keeps the software renderer quick over long waits.
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

class AdsApp : public testing_support::HeadlessGame {
 public:
  // `tutorialDone`: an earlier run finished the tutorial (and quit), as on a second day of play.
  explicit AdsApp(bool tutorialDone, const std::string& settings = "{}")
      : HeadlessGame({}, ParseSettings(settings), WIDTH, HEIGHT) {
    if (const char* keep = std::getenv("HUEVILLE_SHOTS"); keep && *keep) shots_ = keep;
    if (tutorialDone) {
      EXPECT_EQ(headless().Run("set-pref TutorialEnd int 1\nquit"), 0) << headless().lastError();
      // The script quit that run already; the next start is the second day.
      Kill();
      Restart();
    }
  }

  // Runs script lines; the failing line's reason on failure.
  ::testing::AssertionResult Run(const std::string& script) {
    // Relative files (screenshots) go to the test's folder, or to HUEVILLE_SHOTS to be looked at.
    if (headless().Run(script, shots_.empty() ? shotsDir_.path() : shots_) == 0)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << headless().lastError();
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
  test_support::TempFolder shotsDir_;
  std::string shots_;
};

}  // namespace ads_e2e
