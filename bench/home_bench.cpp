// The home screen. Targets: building the library of the largest level (53 thumbnails, images
// already loaded) under 5 ms; a frame of the home screen with that library under 1 ms of engine
// time (drawing excluded); a cold start to the first drawn frame of the home screen under 400 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "game/library/game_controller.h"

namespace {

std::string DataFolder() {
  static const std::string dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "hueville-home-bench-XXXXXX").string();
    std::string made = mkdtemp(pattern.data());
    // A returning player: no loading picture, no introduction.
    auto prefs = engine::Prefs::Open(made + "/prefs.db");
    prefs->SetInt("firstStart", 1);
    prefs->SetInt("InitAd", 1);
    prefs->SetInt("TutorialEnd", 1);
    prefs->Save();
    return made;
  }();
  return dir;
}

std::unique_ptr<app::App> StartApp() {
  app::AppConfig config;
  config.headless = true;
  config.dataDir = DataFolder();
  config.assetDir = std::string(HUEVILLE_SOURCE_DIR) + "/assets";
  config.screenWidth = 1080;
  config.screenHeight = 1920;
  auto app = std::make_unique<app::App>(std::move(config));
  std::string error;
  if (!app->Start(error)) return nullptr;
  return app;
}

void Frame(engine::Scene& scene) {
  scene.Step(app::App::FRAME_SECONDS);
  scene.EndFrame();
}

void BM_LibraryBuild_JapanHome53(benchmark::State& state) {
  auto app = StartApp();
  if (!app) return state.SkipWithError("the app did not start");
  app->StepFrame();
  game::GameController& controller = *game::GameController::Instance();
  controller.currentLevelSpriteData()->Load();
  for (auto _ : state) {
    controller.ClickStartButton();
    state.PauseTiming();
    Frame(app->scene());  // the last build's thumbnails go at the end of the frame
    state.ResumeTiming();
  }
  state.counters["thumbnails"] = static_cast<double>(controller.allItems.size());
}
BENCHMARK(BM_LibraryBuild_JapanHome53)->Unit(benchmark::kMillisecond);

void BM_HomeFrame_FullLibrary(benchmark::State& state) {
  auto app = StartApp();
  if (!app) return state.SkipWithError("the app did not start");
  app->StepFrame();
  game::GameController& controller = *game::GameController::Instance();
  if (controller.startGameActions) controller.startGameActions();
  for (int i = 0; i < 3; ++i) Frame(app->scene());
  for (auto _ : state) Frame(app->scene());
}
BENCHMARK(BM_HomeFrame_FullLibrary)->Unit(benchmark::kMicrosecond);

// Program start to the first drawn frame of the home screen, in process (the software renderer
// draws the 1080 x 1920 frame).
void BM_ColdStartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto app = StartApp();
    if (!app) return state.SkipWithError("the app did not start");
    app->StepFrame();
    state.PauseTiming();
    app.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
