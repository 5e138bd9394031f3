// The time-lapse at 16,384 tiles (a 128 x 128 picture of 40 colours, every pixel a tile): a
// headless frame of the real scene while Watch replays it, beside the same frame without a replay
// (the difference is the replay's engine time), also rasterised, and the GIF export of the same picture, in
// the order kept by number (the fall-back) and in a random order (every frame then spans the whole picture,
// the largest file), with the file's size (counter gifBytes).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <random>
#include <string>

#include "app/app.h"
#include "app/script/script_runner.h"
#include "engine/core/scene.h"
#include "engine/image/image_codec.h"
#include "engine/image/texture.h"
#include "game/library/replay/replay_controller.h"
#include "game/library/replay/time_lapse.h"
#include "game/library/replay/time_lapse_gif.h"

namespace {

namespace fs = std::filesystem;
constexpr int SIDE = 128;

engine::Texture Picture() {
  engine::Texture t(SIDE, SIDE);
  for (int y = 0; y < SIDE; ++y)
    for (int x = 0; x < SIDE; ++x) {
      const int n = (x * 7 + y * 3) % 40;
      t.SetPixel(x, y, engine::Color::FromBytes(20 + n * 5, 200 - n * 4, (n * 37) % 256));
    }
  return t;
}

engine::Texture Gray() {
  engine::Texture t(SIDE, SIDE);
  for (int y = 0; y < SIDE; ++y)
    for (int x = 0; x < SIDE; ++x) {
      const auto v = static_cast<std::uint8_t>(80 + (x * 7 + y * 3) % 40 * 3);
      t.SetPixel(x, y, engine::Color::FromBytes(v, v, v));
    }
  return t;
}

// The real game on the shipped assets with JapanHome 1 replaced by the picture, stored finished.
struct FinishedBoard {
  FinishedBoard() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string pattern = (fs::temp_directory_path() / "hueville-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    const fs::path shipped = fs::path(HUEVILLE_SOURCE_DIR) / "assets";
    fs::create_directories(folder + "/assets");
    for (const auto& entry : fs::directory_iterator(shipped))
      if (entry.path().filename() != "pictures")
        fs::create_directory_symlink(entry.path(), fs::path(folder) / "assets" / entry.path().filename());
    fs::create_directories(folder + "/assets/pictures/JapanHome");
    (void)engine::SavePngFile(folder + "/assets/pictures/JapanHome/1.png", Picture());
    (void)engine::SavePngFile(folder + "/assets/pictures/JapanHome/1_gray.png", Gray());
    app::AppConfig config;
    config.headless = true;
    config.dataDir = folder + "/data";
    config.assetDir = folder + "/assets";
    config.screenWidth = 1080;
    config.screenHeight = 1920;
    config.prefs = {{"TutorialEnd", 1}, {"firstStart", 1}, {"InitAd", 1}};
    app = std::make_unique<app::App>(std::move(config));
    std::string error;
    started = app->Start(error) && app::ScriptRunner(*app).Run(
                                       "ads nofill\nset-pref item_status_JapanHome_1 string "
                                       "complete\nopen-picture JapanHome 1\nwait 0.5\n",
                                       {}) == 0;
    replay = app->scene().FindByPath("/BoardControllers/Replay")->GetComponent<game::ReplayController>();
  }
  ~FinishedBoard() {
    app.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  std::string folder;
  std::unique_ptr<app::App> app;
  game::ReplayController* replay = nullptr;
  bool started = false;
};

void BM_ReplayFrame(benchmark::State& state) {
  const bool watching = state.range(0) != 0, rasterise = state.range(1) != 0;
  FinishedBoard board;
  if (!board.started || !board.replay) {
    state.SkipWithError("the finished picture did not open");
    return;
  }
  for (auto _ : state) {
    if (watching && !board.replay->watching()) {
      state.PauseTiming();
      board.replay->Watch();
      state.ResumeTiming();
    }
    if (rasterise) board.app->DrawNextFrame();
    board.app->StepFrame();
  }
  state.SetLabel(std::string(watching ? "replaying" : "finished picture, no replay") +
                 (rasterise ? ", rasterised" : ""));
}
// Rasterised too: the software renderer then also uploads the replay's texture each frame.
BENCHMARK(BM_ReplayFrame)
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_ExportGif(benchmark::State& state) {
  const engine::Texture color = Picture(), gray = Gray();
  game::TimeLapse lapse = game::TimeLapse::Make(color, gray);
  if (state.range(0) != 0) {
    std::mt19937 random(7);
    std::shuffle(lapse.order.begin(), lapse.order.end(), random);
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto gif = game::time_lapse_gif::Encode(lapse);
    bytes = gif ? gif->size() : 0;
    benchmark::DoNotOptimize(gif);
  }
  state.counters["gifBytes"] = static_cast<double>(bytes);
  state.SetLabel(state.range(0) != 0 ? "random order" : "by number");
}
BENCHMARK(BM_ExportGif)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
