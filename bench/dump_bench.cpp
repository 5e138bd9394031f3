// The script runner's view of a large board: `dump` of the whole scene and a path lookup with a
// tap point, with a square picture of SIDE x SIDE tiles open (64, 128 and 256: 4,096, 16,384 and
// 65,536 tiles). Targets: a dump at 65,536 tiles under 1 s, each step linear in the objects, and
// its peak memory under +40 MiB over the bare start.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <span>
#include <string>

#include "app/script/object_lookup.h"
#include "app/script/scene_dump.h"
#include "app/script/script_runner.h"
#include "child_process.h"
#include "engine/core/log.h"
#include "headless_game.h"

namespace {

// A started game with the picture open.
struct OpenBoard {
  explicit OpenBoard(int side) : game(side) {
    open = game.started() && game.Open() && game.tiles() == side * side;
  }
  bench::HeadlessGame game;
  bool open = false;
};

// The dump's text as the command writes it, into a sink that only counts it.
void BM_Dump(benchmark::State& state) {
  OpenBoard board(static_cast<int>(state.range(0)));
  if (!board.open) return state.SkipWithError("the board did not open the picture");
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    app::WriteSceneDump(board.game.app(), [&](std::span<const std::uint8_t> piece) {
      bytes += piece.size();
      return true;
    });
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
// One dump per run (before the fix one took minutes at 256); --benchmark_repetitions for medians.
BENCHMARK(BM_Dump)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(1);

struct PeakReport {
  double bareStart = 0, open = 0, dumped = 0, seconds = 0;
};

// The script's `dump FILE.json` in a fresh process with the picture open: the highest resident
// memory over the bare start (the game started, no picture open) and over the open board.
// Target at 65,536 tiles: under +40 MiB over the bare start.
void BM_DumpPeakMemory(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  PeakReport last;
  for (auto _ : state) {
    auto report = bench::InChild<PeakReport>([&]() -> std::optional<PeakReport> {
      engine::Log::SetStderrEnabled(false);
      bench::HeadlessGame game(side);
      if (!game.started()) return std::nullopt;
      PeakReport r;
      r.bareStart = bench::PeakResidentMiB();
      if (!game.Open() || game.tiles() != side * side) return std::nullopt;
      r.open = bench::PeakResidentMiB();
      app::ScriptRunner runner(game.app());
      const auto start = std::chrono::steady_clock::now();
      if (runner.Run("dump scene.json\n", game.folder()) != 0) return std::nullopt;
      r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      r.dumped = bench::PeakResidentMiB();
      return r;
    });
    if (!report) return state.SkipWithError("the child did not dump the open board");
    state.SetIterationTime(report->seconds);
    last = *report;
  }
  state.counters["peak_MiB_over_bare_start"] = last.dumped - last.bareStart;
  state.counters["peak_MiB_over_open_board"] = last.dumped - last.open;
}
BENCHMARK(BM_DumpPeakMemory)
    ->Arg(256)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// `tile X Y` and `tap Tile_X_Y`: a relative path found among all objects, then its tap point.
void BM_FindTileAndTapPoint(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  OpenBoard board(side);
  if (!board.open) return state.SkipWithError("the board did not open the picture");
  const std::string path = "Tile_" + std::to_string(side / 2) + "_" + std::to_string(side / 2);
  for (auto _ : state) {
    app::ObjectLookup lookup(board.game.app().scene());
    std::string error;
    auto tile = lookup.FindActive(path, error);
    if (!tile) return state.SkipWithError(error.c_str());
    auto point = lookup.TapPoint(*tile, error);
    benchmark::DoNotOptimize(point);
  }
}
BENCHMARK(BM_FindTileAndTapPoint)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
