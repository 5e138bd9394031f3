// What opening a picture costs at the sizes the board accepts: SIDE x SIDE pictures in which every
// pixel is a tile (128: 16,384 tiles; 192: 36,864; 256: 65,536), 40 colours. In the whole headless
// game (the thumbnail's tap to the board showing the picture, the first picture of the run and a
// later one) and in the board screen's pieces alone (the tile records waiting in the pool, or not
// yet made), and the heap the open board adds. Targets for the tile data: a 256 x
// 256 board opens in under 50 ms and adds under 15 MiB; 128 x 128 opens in under 10 ms cold.
#include <benchmark/benchmark.h>

#include <memory>

#include "board_scene.h"
#include "headless_game.h"
#include "spread_picture.h"

namespace {

using bench::BoardScene;

void PerTile(benchmark::State& state, int side) {
  const double tiles = static_cast<double>(side) * side;
  state.counters["tiles"] = tiles;
  state.counters["per_tile"] = benchmark::Counter(tiles * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The game's opening of the first picture of the run, when the pool makes every tile record.
void BM_OpenInGameFirstPicture(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<bench::HeadlessGame>(side);
    if (!game->started()) return state.SkipWithError("the game did not start");
    state.ResumeTiming();
    if (!game->Open()) return state.SkipWithError("the board did not open the picture");
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  PerTile(state, side);
}
BENCHMARK(BM_OpenInGameFirstPicture)
    ->Arg(128)
    ->Arg(192)
    ->Arg(256)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The game's opening of a picture after another: the pooled tile records are reused.
void BM_OpenInGameAgain(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  bench::HeadlessGame game(side);
  if (!game.started() || !game.Open()) return state.SkipWithError("the board did not open the picture");
  game.Leave();
  for (auto _ : state) {
    if (!game.Open()) return state.SkipWithError("the board did not open the picture");
    state.PauseTiming();
    game.Leave();
    state.ResumeTiming();
  }
  PerTile(state, side);
}
BENCHMARK(BM_OpenInGameAgain)->Arg(128)->Arg(192)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(5);

// The board's activation: the scan, every tile placed, numbered and labelled, the layers, palette
// and camera. The pool already holds a tile record for every pixel.
void BM_OpenPicture(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  BoardScene s;
  s.SetPicture(bench::SpreadPicture(side));
  s.pool->Reserve(side * side);
  for (auto _ : state) {
    s.Open();
    state.PauseTiming();
    s.Frame();
    s.Leave();
    state.ResumeTiming();
  }
  PerTile(state, side);
}
BENCHMARK(BM_OpenPicture)->Arg(128)->Arg(192)->Arg(256)->Unit(benchmark::kMillisecond);

// The first opening in a fresh board scene: the pool makes its tile records.
void BM_OpenPictureColdPool(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  auto picture = bench::SpreadPicture(side);
  for (auto _ : state) {
    state.PauseTiming();
    auto s = std::make_unique<BoardScene>();
    s->SetPicture(picture);
    state.ResumeTiming();
    s->Open();
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
  }
  PerTile(state, side);
}
BENCHMARK(BM_OpenPictureColdPool)->Arg(128)->Arg(192)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(3);

// The heap an open board holds after its first frame, beyond the empty board screen's.
void BM_OpenBoardMemory(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  double added = 0;
  for (auto _ : state) {
    BoardScene s;
    s.SetPicture(bench::SpreadPicture(side));
    s.Frame();
    const double before = bench::HeapBytes();
    s.Open();
    s.Frame();
    added = bench::HeapBytes() - before;
  }
  state.counters["MiB_added"] = added / (1024.0 * 1024.0);
  state.counters["KiB_per_tile"] = added / 1024.0 / (static_cast<double>(side) * side);
}
BENCHMARK(BM_OpenBoardMemory)->Arg(128)->Arg(192)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
