// A headless frame of the board screen at the phone size, rasterised (as a screenshot's frame is)
// and not (every other headless frame): what drawing on demand saves per stepped frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/script/script_runner.h"

namespace {

struct HeadlessBoard {
  HeadlessBoard() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string pattern = (std::filesystem::temp_directory_path() / "hueville-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    app::AppConfig config;
    config.headless = true;
    config.dataDir = folder;
    config.assetDir = std::string(HUEVILLE_SOURCE_DIR) + "/assets";
    config.prefs = {{"TutorialEnd", 1}};
    app = std::make_unique<app::App>(std::move(config));
    std::string error;
    started = app->Start(error);
    if (started) started = app::ScriptRunner(*app).Run("open-picture JapanHome 4\nwait 0.5\n", {}) == 0;
  }
  ~HeadlessBoard() {
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder;
  std::unique_ptr<app::App> app;
  bool started = false;
};

void BM_HeadlessBoardFrame(benchmark::State& state) {
  const bool rasterise = state.range(0) != 0;
  HeadlessBoard board;
  if (!board.started) {
    state.SkipWithError("the headless app did not start");
    return;
  }
  for (auto _ : state) {
    if (rasterise) board.app->DrawNextFrame();
    board.app->StepFrame();
  }
  state.SetLabel(rasterise ? "rasterised" : "on demand (not rasterised)");
}
BENCHMARK(BM_HeadlessBoardFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
