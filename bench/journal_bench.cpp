// The progress journal's cost: what Record adds to each painted tile, averaged over painting at
// 60 frames a second with the flushes it causes, and the longest any one frame spends in it
// (counter maxFrameMs), for a slow stroke, a bomb and a bucket over a 16,384-tile picture.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "game/board/journal/progress_journal.h"

namespace {

constexpr std::uint32_t TILES = 128 * 128;
constexpr double STEP = 1.0 / 60;

std::string TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "hueville-bench-XXXXXX").string();
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// Paints `perFrame` tiles a frame (Record each, then the frame's Tick) until every tile is painted.
void BM_JournalPerPaint(benchmark::State& state) {
  const int perFrame = static_cast<int>(state.range(0));
  const std::string folder = TempFolder();
  double worst = 0;
  std::int64_t paints = 0;
  for (auto _ : state) {
    game::ProgressJournal journal;
    journal.Begin(folder, "Bench_1", TILES, false);
    double now = 0;
    for (std::uint32_t index = 0; index < TILES;) {
      const auto start = std::chrono::steady_clock::now();
      for (int k = 0; k < perFrame && index < TILES; ++k, ++index) journal.Record(index, now);
      journal.Tick(now);
      const double frame =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      worst = std::max(worst, frame);
      now += STEP;
    }
    const auto start = std::chrono::steady_clock::now();
    journal.Flush(now);
    worst = std::max(
        worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    paints += TILES;
    state.PauseTiming();
    journal.Empty();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(paints);
  state.counters["perPaint"] = benchmark::Counter(static_cast<double>(paints),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["maxFrameMs"] = worst;
  std::filesystem::remove_all(folder);
}
// A stroke of one tile a frame, a bomb's 31 a frame, a 16,384-tile bucket in one frame.
BENCHMARK(BM_JournalPerPaint)->Arg(1)->Arg(31)->Arg(16384)->Unit(benchmark::kMillisecond);

}  // namespace
