// The script runner's view of a large board: `dump` of the whole scene and a path lookup with a
// tap point, with a square picture of SIDE x SIDE tiles open (64, 128 and 256: 4,096, 16,384 and
// 65,536 tiles). Target: a dump at 65,536 tiles under 1 s, each step linear in the objects.
#include <benchmark/benchmark.h>

#include <string>

#include "app/script/object_lookup.h"
#include "app/script/scene_dump.h"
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

// The dump as the command writes it: the scene as data, then as text.
void BM_Dump(benchmark::State& state) {
  OpenBoard board(static_cast<int>(state.range(0)));
  if (!board.open) return state.SkipWithError("the board did not open the picture");
  std::size_t objects = 0;
  for (auto _ : state) {
    auto json = app::DumpScene(board.game.app());
    objects = json["objects"].size();
    std::string text = json.dump(2);
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["objects"] = static_cast<double>(objects);
}
// One dump per run (before the fix one took minutes at 256); --benchmark_repetitions for medians.
BENCHMARK(BM_Dump)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(1);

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
