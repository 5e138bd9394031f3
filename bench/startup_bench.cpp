// Start-up as a player meets it: a fresh process builds the scene and draws its first frame of the
// home screen at 1080 x 1920 (headless, software renderer). Each run forks a child, so page faults
// and the peak resident memory are those of a cold start; with or without the bundled catalogue
// kept from an earlier run (argument 1 or 0), and `cpu_ms` is the child's CPU time to its first
// frame, which a loaded machine does not inflate. Targets: the first frame under 80 ms and a peak
// under 100 MiB.
//
// BM_ColdStartWithAPictureInProgress/0 and /1: the same with a picture in progress in the player's
// works, whose thumbnail is sound (0) or a PNG whose chunk claims a gigabyte it does not hold (1),
// the file that once stopped the game from starting at all. `thumbnails_ms` is when its thumbnail
// has come in from the job queue (or been refused).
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
#include <thread>

#include "app/app.h"
#include "engine/core/scene.h"
#include "engine/files/atomic_file.h"
#include "engine/image/image_codec.h"
#include "engine/image/image_decoder.h"
#include "engine/store/prefs.h"

namespace {

struct Report {
  double firstFrameSeconds = 0;
  double thumbnailsSeconds = 0;
  double cpuSeconds = 0;  // to the first frame, every thread of the child
  long peakKiB = 0;
  bool ok = false;
};

enum class Works { None, SoundThumbnail, DamagedThumbnail };

// `withCatalogue`: the bundled catalogue kept in the store, as after the first download.
std::string ReturningPlayerFolder(Works works = Works::None, bool withCatalogue = false) {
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
  if (works != Works::None) {
    prefs->SetString("mywork_items", "JapanHome_1");
    prefs->SetString("item_status_JapanHome_1", "painting");
    const std::string thumbnail = made + "/JapanHome_1.png";
    if (works == Works::DamagedThumbnail) {
      std::filesystem::copy_file(
          std::string(HUEVILLE_SOURCE_DIR) + "/fuzz/corpus/image/huge_text_chunk_1x1.png", thumbnail);
    } else if (auto picture = engine::LoadImageFile(std::string(HUEVILLE_SOURCE_DIR) +
                                                    "/assets/pictures/JapanHome/1.png")) {
      (void)engine::SavePngFile(thumbnail, **picture);
    }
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
      rusage cpu{};
      getrusage(RUSAGE_SELF, &cpu);
      report.cpuSeconds = static_cast<double>(cpu.ru_utime.tv_sec + cpu.ru_stime.tv_sec) +
                          static_cast<double>(cpu.ru_utime.tv_usec + cpu.ru_stime.tv_usec) * 1e-6;
      // Then the thumbnails of the works, decoded on the job queue.
      auto* decoder = app.scene().GetService<engine::ImageDecoder>();
      while (decoder && decoder->pending() > 0 &&
             std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        app.StepFrame();
      }
      report.thumbnailsSeconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      report.peakKiB = usage.ru_maxrss;
      report.ok = true;
    }
    if (write(out, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) _exit(2);
  }
  _exit(0);
}

void ColdStart(benchmark::State& state, Works works, bool withCatalogue = false) {
  const std::string folder = ReturningPlayerFolder(works, withCatalogue);
  double peak = 0, thumbnails = 0, cpu = 0;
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
    thumbnails = std::max(thumbnails, report.thumbnailsSeconds * 1000);
    cpu += report.cpuSeconds;
  }
  state.counters["peak_MiB"] = peak;
  state.counters["cpu_ms"] = cpu * 1000.0 / static_cast<double>(state.iterations());
  if (works != Works::None) state.counters["thumbnails_ms"] = thumbnails;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

void BM_ColdStartInFreshProcess(benchmark::State& state) {
  ColdStart(state, Works::None, state.range(0) != 0);
}
BENCHMARK(BM_ColdStartInFreshProcess)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_ColdStartWithAPictureInProgress(benchmark::State& state) {
  ColdStart(state, state.range(0) == 0 ? Works::SoundThumbnail : Works::DamagedThumbnail);
}
BENCHMARK(BM_ColdStartWithAPictureInProgress)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
