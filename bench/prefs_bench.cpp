#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/prefs.h"

namespace {

// A store file in a fresh temporary folder, removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hueville-bench-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    prefs = engine::Prefs::Open(folder_ + "/prefs.db");
  }
  ~BenchStore() {
    prefs.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  std::unique_ptr<engine::Prefs> prefs;

 private:
  std::string folder_;
};

// Keys shaped like the game's: per-picture status and progress strings plus counters.
std::string KeyName(int i) {
  return "game_progress_JapanHome_" + std::to_string(i);
}

// One save after a burst of changes: 300 keys changed (half of them strings the size of a
// progress string), on a real file with WAL and synchronous=FULL. Target: under 5 ms.
void BM_SaveAfter300ChangedKeys(benchmark::State& state) {
  BenchStore store;
  const std::string progress(1024, '0');
  int generation = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++generation;
    for (int i = 0; i < 300; ++i) {
      if (i % 2)
        store.prefs->SetString(KeyName(i), progress + std::to_string(generation));
      else
        store.prefs->SetInt("count_" + std::to_string(i), generation);
    }
    state.ResumeTiming();
    if (!store.prefs->Save()) state.SkipWithError("Save failed");
  }
}
BENCHMARK(BM_SaveAfter300ChangedKeys)->Unit(benchmark::kMillisecond);

// Reads come from memory; a lookup by string_view must not allocate. Target: under 1 microsecond.
void BM_GetIntHit(benchmark::State& state) {
  BenchStore store;
  for (int i = 0; i < 2000; ++i) store.prefs->SetInt("count_" + std::to_string(i), i);
  store.prefs->SetInt("Gold", 40);
  for (auto _ : state) benchmark::DoNotOptimize(store.prefs->GetInt("Gold", 0));
}
BENCHMARK(BM_GetIntHit);

void BM_GetStringHit(benchmark::State& state) {
  BenchStore store;
  for (int i = 0; i < 2000; ++i) store.prefs->SetString(KeyName(i), std::string(64, '1'));
  store.prefs->SetString("CurrentLevel", "FloatingMarket");
  for (auto _ : state) benchmark::DoNotOptimize(store.prefs->GetString("CurrentLevel"));
}
BENCHMARK(BM_GetStringHit);

}  // namespace
