// One screenshot at 1080 x 1920 as a script takes it (`screenshot FILE.png`): its frame rasterised
// by the software renderer, the pixels read back, the PNG encoded and written. Screens: the home
// screen as the game starts, the library, and a picture on the board; `frame_alone_ms` is the
// rasterised frame by itself. Target: under 30 ms in all.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/script/script_runner.h"
#include "engine/core/log.h"
#include "engine/image/png_writer.h"
#include "engine/store/prefs.h"
#include "engine/task/job_queue.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

const char* const SCREENS[] = {"home", "library", "board"};
const char* const SETUP[] = {"wait 1\n", "tap FooterButton_0\nwait 1\n",
                             "open-picture JapanHome 4\nwait 1\n"};

struct Game {
  Game() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string pattern = (std::filesystem::temp_directory_path() / "hueville-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    {
      auto prefs = engine::Prefs::Open(folder + "/prefs.db");
      for (const char* key : {"firstStart", "InitAd", "startAnimScroll", "TutorialEnd", "lesson"})
        prefs->SetInt(key, 1);
      prefs->Save();
    }
    app::AppConfig config;
    config.headless = true;
    config.dataDir = folder;
    config.assetDir = std::string(HUEVILLE_SOURCE_DIR) + "/assets";
    app = std::make_unique<app::App>(std::move(config));
    std::string error;
    started = app->Start(error);
  }
  ~Game() {
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder;
  std::unique_ptr<app::App> app;
  bool started = false;
};

// Argument: the screen (0 home, 1 library, 2 board).
void BM_Screenshot(benchmark::State& state) {
  const auto screen = static_cast<std::size_t>(state.range(0));
  engine::Log::SetStderrEnabled(false);
  Game game;
  if (!game.started) return state.SkipWithError("the game did not start");
  app::ScriptRunner runner(*game.app);
  if (runner.Run(SETUP[screen], game.folder) != 0) return state.SkipWithError(runner.lastError().c_str());
  double frame = 0;
  for (auto _ : state) {
    // The script's screenshot: its frame (the runner's first, rasterised since the line reads
    // its pixels), the pixels read, encoded and written.
    if (runner.Run("screenshot shot.png\n", game.folder) != 0)
      return state.SkipWithError(runner.lastError().c_str());
    state.PauseTiming();
    const auto start = Clock::now();
    game.app->DrawNextFrame();
    game.app->StepFrame();
    frame += Seconds(start);
    state.ResumeTiming();
  }
  state.counters["frame_alone_ms"] = frame * 1000.0 / static_cast<double>(state.iterations());
  state.SetLabel(SCREENS[screen]);
  engine::Log::SetStderrEnabled(true);
}

// The PNG encode alone of the board's screen, on this thread only (argument 0) or in shares over
// the job queue as the screenshot does (1).
void BM_ScreenshotEncode(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  Game game;
  if (!game.started) return state.SkipWithError("the game did not start");
  app::ScriptRunner runner(*game.app);
  if (runner.Run(SETUP[2], game.folder) != 0) return state.SkipWithError(runner.lastError().c_str());
  auto pixels = game.app->ReadScreen();
  engine::JobQueue* queue = state.range(0) != 0 ? game.app->scene().GetService<engine::JobQueue>() : nullptr;
  std::size_t bytes = 0;
  for (auto _ : state) bytes = engine::WritePng(*pixels, engine::PngEffort::Fast, queue).size();
  state.counters["KiB"] = static_cast<double>(bytes) / 1024.0;
  engine::Log::SetStderrEnabled(true);
}

}  // namespace

BENCHMARK(BM_ScreenshotEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Screenshot)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
