/*
 * Assembles the scene in two stages: the member initialisers create the scene, its services and
 * the analytics file, then the constructor body adds the game objects that use them. A test moves
 * time with Frames or Seconds, acts through the public pointers, and reads back what was sent with
 * Lines or SentLines. Both analytics services write to one sink, so the file shows their lines in
 * a single order.
 */
#pragma once

// A bare scene with the adverts, the analytics services and the tutorial controller, stepped on
// the fixed clock without drawing, for the tests of the ads and the tutorial.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween_manager.h"
#include "game/ads/ad_manager.h"
#include "game/ads/analytics_controller.h"
#include "game/core/platform.h"
#include "game/economy/gold_controller.h"
#include "game/tutorial/advert_hold.h"
#include "game/tutorial/tutorial_controller.h"
#include "services/adverts/house_adverts.h"
#include "services/analytics/analytics_sink.h"
#include "services/analytics/main_analytics.h"
#include "services/analytics/revenue_analytics.h"
#include "support/temp_folder.h"

namespace game::testing {

// One line of analytics.jsonl, as "service name".
using Sent = std::vector<std::string>;

// Members are built in declaration order and destroyed in reverse. The scene comes first because
// the later initialisers add services to it, and it goes last because it owns them.
class AdsScene {
 public:
  static constexpr double STEP = 1.0 / 60;

  // `tutorialDone` stores "TutorialEnd" before the controller starts.
  explicit AdsScene(bool tutorialDone = true, services::HouseAdvertSettings adverts = {}) {
    scene.time().SetFixedStep(STEP);
    engine::Input::Install(scene);
    engine::TweenManager::Of(scene);
    if (tutorialDone) prefs.SetInt(TutorialController::TUTORIAL_KEY, 1);

    engine::GameObject& analyticsObject = scene.CreateObject("Analytics");
    // Kept inactive until the service is set, so that the controller never becomes active without
    // it.
    analyticsObject.SetActive(false);
    auto& controller = analyticsObject.AddComponent<AnalyticsController>();
    controller.service = &main;
    analyticsObject.SetActive(true);

    scene.CreateObject("GoldController").AddComponent<GoldController>();

    engine::GameObject& tutorialObject = scene.CreateObject("TutorialController");
    tutorial = &tutorialObject.AddComponent<TutorialController>();

    engine::GameObject& adsObject = scene.CreateObject("AdManager");
    // Inactive while the settings, the platform name and the tutorial hold are put in place; the
    // start-up loads then already follow the test's fill and load time.
    adsObject.SetActive(false);
    house = &adsObject.AddComponent<services::HouseAdverts>();
    house->settings = std::move(adverts);
    ads = &adsObject.AddComponent<AdManager>();
    ads->adPlatform = "house-test";
    HoldInterstitialsWhileTutorialPending(*ads);
    adsObject.SetActive(true);
  }
  // Runs before any member is destroyed, so pending lines are written while folder_ still exists;
  // the sink itself lives on in the scene until after folder_ is gone.
  ~AdsScene() { sink.Flush(); }

  void Frames(long long n) {
    for (long long i = 0; i < n; ++i) {
      scene.Step(STEP);
      main.Poll();
      scene.EndFrame();
    }
  }
  // Rounds to the nearest whole frame, because a plain cast could lose one when the division lands
  // just below an integer. Half a second gives 30 frames.
  void Seconds(double s) { Frames(static_cast<long long>(s / STEP + 0.5)); }

  // Every line sent so far, as "service name".
  Sent SentLines() {
    std::vector<std::string> out;
    for (const auto& line : Lines())
      out.push_back(line["service"].get<std::string>() + " " + line["name"].get<std::string>());
    return out;
  }
  std::vector<nlohmann::ordered_json> Lines() {
    // Flushed first so that lines still held by the sink are counted. If the file does not exist,
    // the read loop ends at once and the result is empty.
    sink.Flush();
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(sink.path());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
  }
  // Lines sent from now on only.
  void ClearSent() {
    // Without this flush, lines still pending would be written after the removal and pass for new
    // ones. Removing a file that is not there is no error.
    sink.Flush();
    std::filesystem::remove(sink.path());
  }

  engine::Scene scene;
  engine::Prefs& prefs = scene.AddService(engine::Prefs::Open(""));
  Platform::Binding binding = Platform::Bind(scene);

 private:
  // Declared between the public members because the sink's initialiser below needs the folder's
  // path.
  test_support::TempFolder folder_;

 public:
  services::AnalyticsSink& sink =
      scene.AddService(std::make_unique<services::AnalyticsSink>(folder_ / "analytics.jsonl"));
  services::MainAnalytics& main =
      scene.AddService(std::make_unique<services::MainAnalytics>(sink, scene.wallClock()));
  services::RevenueAnalytics& revenue =
      scene.AddService(std::make_unique<services::RevenueAnalytics>(sink, scene.wallClock()));
  // Set in the constructor body; the scene owns these components, so the pointers are not to be
  // deleted.
  TutorialController* tutorial = nullptr;
  services::HouseAdverts* house = nullptr;
  AdManager* ads = nullptr;
};

}  // namespace game::testing
