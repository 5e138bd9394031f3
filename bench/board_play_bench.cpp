// The board as a script meets it, drawn as the run draws it: on the software path (every headless
// run, every test) or through the GL backend (`--headless --renderer gl`, in a window of the
// screen's size on DISPLAY; skipped without one, see gl_board_bench.cpp for running under Xvfb).
// Pictures of SIDE x SIDE tiles, every pixel a tile, 40 colours, at 1080 x 1920.
//   - the first open of a picture with its first rendered frame, in a fresh process: the time from
//     the thumbnail's tap to that frame drawn, and the resident memory it adds;
//   - taps on tiles of the selected number through the script's `tile X Y` (press, a frame, release,
//     a frame), against the same frames stepped without taps;
//   - the whole picture painted by the cheat panel's bomb, `wait 45` after the tap.
// Each figure is the median of five runs. Targets: a tap under 0.3 ms at any size; the first open
// of 256 x 256 under 25 ms and +12 MiB on both paths; the whole 256 x 256 picture under 1 s.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/script/script_runner.h"
#include "board_scene.h"
#include "child_process.h"
#include "engine/core/log.h"
#include "engine/render/gl/gl_graphics.h"
#include "engine/render/graphics.h"
#include "game/board/tile.h"
#include "game/core/game_state.h"
#include "headless_game.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

bench::HeadlessOptions Options(const benchmark::State& state, bool cheats = false) {
  return {.gl = state.range(1) != 0, .cheats = cheats};
}

// Waits until the frame is drawn, so its time includes the driver's work.
void FinishDrawing(engine::Graphics& graphics) {
  if (auto* gl = dynamic_cast<engine::GlGraphics*>(&graphics))
    gl->Finish();
  else if (graphics.sdlRenderer())
    SDL_RenderFlush(graphics.sdlRenderer());
}

void Label(benchmark::State& state) {
  state.SetLabel(state.range(1) != 0 ? "GL" : "software");
}

bool NeedsDisplay(benchmark::State& state) {
  if (state.range(1) != 0 && !std::getenv("DISPLAY")) {
    state.SkipWithError("GL needs DISPLAY: run under xvfb-run");
    return true;
  }
  return false;
}

struct OpenReport {
  double seconds = 0;
  double residentMiB = 0;
  double heapMiB = 0;
};

// The first picture of a fresh process, the home screen drawn: the thumbnail's tap, the frames
// until the board shows it, and its first rasterised frame, drawn to the end.
void BM_FirstOpenWithFrame(benchmark::State& state) {
  if (NeedsDisplay(state)) return;
  const int side = static_cast<int>(state.range(0));
  const bench::HeadlessOptions options = Options(state);
  OpenReport last;
  for (auto _ : state) {
    auto report = bench::InChild<OpenReport>([&]() -> std::optional<OpenReport> {
      engine::Log::SetStderrEnabled(false);
      bench::HeadlessGame game(side, options);
      if (!game.started()) return std::nullopt;
      // The home screen drawn first, as a window shows it before the player taps a thumbnail.
      game.app().DrawNextFrame();
      game.app().StepFrame();
      FinishDrawing(game.app().graphics());
      const double resident = bench::ResidentMiB();
      const double heap = bench::HeapBytes();
      const auto start = Clock::now();
      if (!game.Open()) return std::nullopt;
      game.app().DrawNextFrame();
      game.app().StepFrame();
      FinishDrawing(game.app().graphics());
      OpenReport r{Seconds(start), bench::ResidentMiB() - resident,
                   (bench::HeapBytes() - heap) / (1024.0 * 1024.0)};
      return r;
    });
    if (!report) return state.SkipWithError("the child did not open the picture");
    state.SetIterationTime(report->seconds);
    last = *report;
  }
  state.counters["resident_MiB_added"] = last.residentMiB;
  state.counters["heap_MiB_added"] = last.heapMiB;
  Label(state);
}
BENCHMARK(BM_FirstOpenWithFrame)
    ->ArgsProduct({{64, 128, 256}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Tiles of the selected number spread over the picture, `count` of them (fewer when it has fewer).
std::vector<game::Tile*> TilesToPaint(int count) {
  std::vector<game::Tile*> all;
  const game::Board* board = game::Board::TryInstance();
  if (!board) return all;
  for (game::Tile* t : board->tiles().all())
    if (t->number == game::GameState::selectedNumber && !t->isPainted) all.push_back(t);
  std::vector<game::Tile*> chosen;
  const std::size_t step = std::max<std::size_t>(1, all.size() / static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < all.size() && chosen.size() < static_cast<std::size_t>(count); i += step)
    chosen.push_back(all[i]);
  return chosen;
}

// 100 taps that each paint a tile, as a script's `tile X Y` lines; `ms_per_tap` is their time over
// the same 200 frames stepped without taps, divided by 100 (the tap's own cost).
void BM_TapTiles(benchmark::State& state) {
  if (NeedsDisplay(state)) return;
  constexpr int TAPS = 100;
  engine::Log::SetStderrEnabled(false);
  bench::HeadlessGame game(static_cast<int>(state.range(0)), Options(state));
  if (!game.started() || !game.Open()) return state.SkipWithError("the board did not open the picture");
  app::ScriptRunner runner(game.app());
  runner.Run("frames 10\n", game.folder());
  double idle = 0, taps = 0;
  for (auto _ : state) {
    std::string script;
    for (game::Tile* t : TilesToPaint(TAPS))
      script += "tile " + std::to_string(t->x) + " " + std::to_string(t->y) + "\n";
    auto start = Clock::now();
    runner.Run("frames " + std::to_string(2 * TAPS) + "\n", game.folder());
    idle = Seconds(start);
    start = Clock::now();
    if (runner.Run(script, game.folder()) != 0) return state.SkipWithError(runner.lastError().c_str());
    taps = Seconds(start);
    state.SetIterationTime(taps);
  }
  state.counters["ms_per_tap"] = (taps - idle) * 1000.0 / TAPS;
  state.counters["idle_frame_ms"] = idle * 1000.0 / (2 * TAPS);
  Label(state);
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_TapTiles)
    ->ArgsProduct({{64, 128, 256}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The cheat panel's "Bomb fills all", then the bomb tapped on the middle tile and `wait 45`: the
// time from the tap to the end of the wait, the whole picture painted.
void BM_BombWholePicture(benchmark::State& state) {
  if (NeedsDisplay(state)) return;
  const int side = static_cast<int>(state.range(0));
  engine::Log::SetStderrEnabled(false);
  bench::HeadlessGame game(side, Options(state, true));
  if (!game.started() || !game.Open()) return state.SkipWithError("the board did not open the picture");
  app::ScriptRunner runner(game.app());
  const std::string arm =
      "tap OpenCheatButton\ntap OpenCheatButton\ntap OpenCheatButton\ntap OpenCheatButton\n"
      "tap OpenCheatButton\ntap BigBucketButton\ntap CloseCheatPanelButton\n";
  if (runner.Run(arm, game.folder()) != 0) return state.SkipWithError(runner.lastError().c_str());
  const std::string bomb =
      "tap BombButton\ntile " + std::to_string(side / 2) + " " + std::to_string(side / 2) + "\nwait 45\n";
  for (auto _ : state) {
    const auto start = Clock::now();
    if (runner.Run(bomb, game.folder()) != 0) return state.SkipWithError(runner.lastError().c_str());
    state.SetIterationTime(Seconds(start));
  }
  const game::Board* board = game::Board::TryInstance();
  if (board && board->tiles().UnpaintedCount() != 0)
    state.SkipWithError("the bomb did not paint the whole picture");
  Label(state);
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_BombWholePicture)
    ->ArgsProduct({{256}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
