// Start-up as a player meets it: a fresh process builds the scene and draws its first frame of the
// home screen at 1080 x 1920 (headless, software renderer). Each run forks a child, so page faults
// and the peak resident memory are those of a cold start; with or without the bundled catalogue
// kept from an earlier run. Targets: the first frame under 80 ms and a peak under 100 MiB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "engine/files/atomic_file.h"
#include "engine/store/prefs.h"

namespace {

struct Report {
  double firstFrameSeconds = 0;
  double cpuSeconds = 0;  // the child's, all its threads: what a loaded machine cannot inflate
  long peakKiB = 0;
  bool ok = false;
};

// `withCatalogue`: the bundled catalogue kept in the store, as after the first download.
std::string ReturningPlayerFolder(bool withCatalogue) {
  std::string pattern = (std::filesystem::temp_directory_path() / "hueville-startup-bench-XXXXXX").string();
  std::string made = mkdtemp(pattern.data());
  auto prefs = engine::Prefs::Open(made + "/prefs.db");
  prefs->SetInt("firstStart", 1);
  prefs->SetInt("InitAd", 1);
  if (withCatalogue) {
    if (auto text =
            engine::ReadFileBytes(std::string(HUEVILLE_SOURCE_DIR) + "/assets/catalogue/catalogue.json"))
      prefs->SetString("library_items", std::string(text->begin(), text->end()));
  }
  prefs->Save();
  return made;
}

// In the child: start, draw the first frame, report.
[[noreturn]] void StartAndReport(const std::string& folder, int out) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Report report;
  const auto start = std::chrono::steady_clock::now();
  {
    app::AppConfig config;
    config.headless = true;
    config.dataDir = folder;
    config.assetDir = std::string(HUEVILLE_SOURCE_DIR) + "/assets";
    config.screenWidth = 1080;
    config.screenHeight = 1920;
    app::App app(std::move(config));
    std::string error;
    if (app.Start(error)) {
      app.DrawNextFrame();
      app.StepFrame();
      report.firstFrameSeconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      report.peakKiB = usage.ru_maxrss;
      report.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                          static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
      report.ok = true;
    }
    if (write(out, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) _exit(2);
  }
  _exit(0);
}

// Argument: 1 with the bundled catalogue kept in the store, 0 without.
void BM_ColdStartInFreshProcess(benchmark::State& state) {
  const std::string folder = ReturningPlayerFolder(state.range(0) != 0);
  double peak = 0, cpu = 0;
  for (auto _ : state) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return state.SkipWithError("no pipe");
    const pid_t child = fork();
    if (child == 0) {
      close(pipeEnds[0]);
      StartAndReport(folder, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    Report report;
    const bool got = read(pipeEnds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!got || !report.ok) return state.SkipWithError("the child did not start the game");
    state.SetIterationTime(report.firstFrameSeconds);
    peak = std::max(peak, static_cast<double>(report.peakKiB) / 1024.0);
    cpu += report.cpuSeconds;
  }
  state.counters["peak_MiB"] = peak;
  state.counters["cpu_ms"] = cpu * 1000.0 / static_cast<double>(state.iterations());
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_ColdStartInFreshProcess)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
