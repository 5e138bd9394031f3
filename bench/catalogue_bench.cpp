// The catalogue's costs on the main thread: parsing a large document, reading a library's worth
// of cached pictures, and what downloads cost a frame while they run.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "catalogue_server.h"
#include "engine/core/scene.h"
#include "engine/files/atomic_file.h"
#include "engine/files/background_writer.h"
#include "engine/files/data_folders.h"
#include "engine/image/image_codec.h"
#include "engine/store/prefs.h"
#include "engine/task/job_queue.h"
#include "engine/web/web_client.h"
#include "game/core/platform.h"
#include "game/library/catalogue.h"
#include "game/library/game_controller.h"
#include "game/library/library_browser.h"
#include "game/shell/c_utils_pictures.h"

namespace {

namespace fs = std::filesystem;

// Records spread over the bundled catalogue's categories, as that catalogue is.
std::string Document(int records, const std::string& base = {}) {
  static const char* CATEGORIES[] = {"animals",   "food",     "plants",  "nature", "vehicles",
                                     "buildings", "people",   "faces",   "sports", "music",
                                     "fantasy",   "holidays", "clothes", "toys",   "objects"};
  nlohmann::json items = nlohmann::json::array();
  for (int i = 0; i < records; ++i) {
    const std::string name = "picture-" + std::to_string(i);
    items.push_back({{"itemName", name},
                     {"colorImageUrl", base + "images/" + name + ".png"},
                     {"grayImageUrl", base + "images/" + name + "_gray.png"},
                     {"videoToUnlock", i % 7 == 0},
                     {"category", CATEGORIES[i % 15]},
                     {"displayName", "Picture number " + std::to_string(i)}});
  }
  return nlohmann::json{{"items", items}}.dump(2);
}

// Parsing a catalogue of 1,000 records, relative addresses resolved. Target: under 5 ms.
void BM_ParseCatalogueOf1000Records(benchmark::State& state) {
  const std::string text = Document(1000);
  for (auto _ : state) {
    auto parsed = game::Catalogue::Parse(text, "https://cdn.example.org/hueville/catalogue.json");
    benchmark::DoNotOptimize(parsed);
  }
  state.SetLabel(std::to_string(text.size() / 1024) + " KiB");
}
BENCHMARK(BM_ParseCatalogueOf1000Records)->Unit(benchmark::kMillisecond);

struct Folder {
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "hueville-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string path;
};

// The pictures of 1,000 catalogue thumbnails read back from their cache files (a colour and a
// gray 32 x 32 PNG each, like the bundled ones) and turned into sprites. Target: under 50 ms.
void BM_ThumbnailPicturesOf1000RecordsFromCache(benchmark::State& state) {
  Folder folder;
  engine::Scene scene;
  auto& folders =
      scene.AddService(std::make_unique<engine::DataFolders>(engine::DataFolders::Resolve(folder.path)));
  auto binding = game::Platform::Bind(scene);
  const fs::path bundled = fs::path(HUEVILLE_SOURCE_DIR) / "assets/catalogue/images";
  // Downloads live in the cache folder, where CUtils::GetLocalPath finds them.
  const fs::path cache = folders.cacheDir();
  fs::create_directories(cache);
  for (int i = 0; i < 1000; ++i) {
    fs::copy_file(bundled / "fox.png", cache / ("colorImage_p" + std::to_string(i) + ".png"));
    fs::copy_file(bundled / "fox_gray.png", cache / ("grayImage_p" + std::to_string(i) + ".png"));
  }
  std::vector<engine::Sprite> sprites;
  sprites.reserve(2000);
  for (auto _ : state) {
    sprites.clear();
    for (int i = 0; i < 1000; ++i) {
      for (const char* kind : {"colorImage_p", "grayImage_p"}) {
        game::CUtils::LoadFromLocal(
            [&](std::shared_ptr<engine::Texture> t) {
              sprites.push_back(game::CUtils::CreateSprite(t, t->width(), t->height()));
            },
            game::CUtils::GetLocalPath(kind + std::to_string(i) + ".png"));
      }
    }
    benchmark::DoNotOptimize(sprites.data());
  }
  state.counters["pictures"] = static_cast<double>(sprites.size());
  if (sprites.size() != 2000) state.SkipWithError("not every picture was read");
}
BENCHMARK(BM_ThumbnailPicturesOf1000RecordsFromCache)->Unit(benchmark::kMillisecond)->Iterations(3);

class Host : public engine::Component {};

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The library of the largest level with a stored catalogue of N records (614 is the bundled
// catalogue's size at its growth to 600 more, 1,000 the size to plan for), every picture's
// images in the cache. The game on a 1080 x 1920 screen, headless.
struct LibraryWithCatalogue {
  explicit LibraryWithCatalogue(int records) {
    const fs::path bundled = fs::path(HUEVILLE_SOURCE_DIR) / "assets/catalogue/images";
    // In the cache folder, as downloads are kept (the data folder's would be moved there at start).
    const fs::path cache = engine::DataFolders::Resolve(folder.path).cacheDir();
    fs::create_directories(cache);
    for (int i = 0; i < records; ++i) {
      const std::string name = "JapanHome_picture-" + std::to_string(i);
      fs::copy_file(bundled / "fox.png", cache / ("colorImage_" + name + ".png"));
      fs::copy_file(bundled / "fox_gray.png", cache / ("grayImage_" + name + ".png"));
    }
    {
      auto prefs = engine::Prefs::Open(folder.path + "/prefs.db");
      prefs->SetInt("firstStart", 1);
      prefs->SetInt("InitAd", 1);
      prefs->SetInt("TutorialEnd", 1);
      prefs->SetString("library_items", Document(records, "http://127.0.0.1:9/"));
      prefs->Save();
    }
    app::AppConfig config;
    config.headless = true;
    config.dataDir = folder.path;
    config.assetDir = std::string(HUEVILLE_SOURCE_DIR) + "/assets";
    config.screenWidth = 1080;
    config.screenHeight = 1920;
    game = std::make_unique<app::App>(std::move(config));
    std::string error;
    if (!game->Start(error)) game.reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->StepFrame();
  }
  Folder folder;
  std::unique_ptr<app::App> game;
};

// A library build: the level's 53 thumbnails made again, the N records listed, the grid chosen and
// what shows in the first frame placed. Target: under 5 ms at 1,000 records.
void BM_LibraryBuildWithCatalogue(benchmark::State& state) {
  LibraryWithCatalogue library(static_cast<int>(state.range(0)));
  if (!library.game) return state.SkipWithError("the app did not start");
  library.Frames(2);
  game::GameController& controller = *game::GameController::Instance();
  controller.currentLevelSpriteData()->Load();
  if (controller.startGameActions) controller.startGameActions();
  library.Frames(3);
  for (auto _ : state) {
    controller.ClickStartButton();
    state.PauseTiming();
    library.Frames(3);  // the last build's thumbnails go at the end of the frame; the new ones load
    state.ResumeTiming();
  }
  state.counters["records"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LibraryBuildWithCatalogue)->Arg(614)->Arg(1000)->Unit(benchmark::kMillisecond);

// The grid rebuilt as the player types or picks a chip, once the thumbnails it shows exist: a
// search matching every record (the heaviest), a category, and back to All. Target: under 5 ms
// each at 1,000 records.
void BM_LibraryRefilter(benchmark::State& state) {
  LibraryWithCatalogue library(static_cast<int>(state.range(0)));
  if (!library.game) return state.SkipWithError("the app did not start");
  library.Frames(2);
  game::GameController& controller = *game::GameController::Instance();
  if (controller.startGameActions) controller.startGameActions();
  game::LibraryBrowser& browser = *controller.libraryBrowser;
  // Every thumbnail made and loaded once, as after a player's first searches.
  browser.SetSearch("picture");
  for (int i = 0; i < 100 && !browser.complete(); ++i) library.Frames(1);
  library.Frames(2);
  browser.SetSearch("");
  library.Frames(2);
  const std::pair<const char*, const char*> steps[] = {{"all", "picture"}, {"animals", ""}, {"all", ""}};
  for (auto _ : state) {
    for (const auto& [chip, search] : steps) {
      browser.SelectChip(chip);
      browser.SetSearch(search);
      state.PauseTiming();
      library.Frames(1);
      state.ResumeTiming();
    }
  }
  state.counters["records"] = static_cast<double>(state.range(0));
  state.counters["rebuilds"] = benchmark::Counter(3.0 * static_cast<double>(state.iterations()));
  state.SetLabel("time per iteration = three rebuilds");
}
BENCHMARK(BM_LibraryRefilter)->Arg(614)->Arg(1000)->Unit(benchmark::kMillisecond);

// What the frames cost while 50 records' pictures download from the catalogue server on the
// loopback (a cold cache each round: 100 requests, decoded and written): the longest frame step
// and the mean, and the longest frame's CPU time on this thread. Rendering is left out; this is the
// main thread's share of the network, decoding and caching. Target: no frame over 2 ms.
void BM_FrameStepWhile50RecordsDownload(benchmark::State& state) {
  catalogue::CatalogueServer server(
      {.root = std::string(HUEVILLE_SOURCE_DIR) + "/assets/catalogue", .secretKey = "bench"});
  std::string error;
  if (!server.Start(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Folder folder;
  engine::Scene scene;
  scene.time().SetFixedStep(1.0 / 60);
  scene.AddService(std::make_unique<engine::DataFolders>(engine::DataFolders::Resolve(folder.path)));
  scene.AddService(std::make_unique<engine::WebClient>(scene));
  auto& jobs = scene.AddService(std::make_unique<engine::JobQueue>(scene, 2));
  scene.AddService(std::make_unique<engine::BackgroundWriter>(jobs));
  auto binding = game::Platform::Bind(scene);
  Host& host = scene.CreateObject("Host").AddComponent<Host>();
  const char* names[] = {"fox", "owl", "panda", "koala", "tiger", "lion", "robot"};
  double longest = 0, longestCpu = 0, total = 0;
  long frames = 0;
  int round = 0;
  for (auto _ : state) {
    int loaded = 0;
    for (int i = 0; i < 50; ++i) {
      const std::string name = names[i % 7];
      game::LItem item{name, server.Url("/images/" + name + ".png"),
                       server.Url("/images/" + name + "_gray.png")};
      const std::string id = std::to_string(round) + "_" + std::to_string(i);
      host.StartTask(game::Catalogue::LoadPictures(
          item, "colorImage_" + id + ".png", "grayImage_" + id + ".png", [&](auto, auto) { ++loaded; }));
    }
    ++round;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (loaded < 50 && std::chrono::steady_clock::now() < deadline) {
      auto start = std::chrono::steady_clock::now();
      const double cpuStart = ThreadCpuMs();
      scene.Step(1.0 / 60);
      scene.EndFrame();
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      longest = std::max(longest, ms);
      longestCpu = std::max(longestCpu, ThreadCpuMs() - cpuStart);
      total += ms;
      ++frames;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (loaded < 50) state.SkipWithError("the downloads did not finish");
  }
  state.counters["longest_frame_ms"] = longest;
  // The same frame's own work on this thread: wall time also counts the moments a loaded machine
  // gave the thread's core to another process.
  state.counters["longest_frame_cpu_ms"] = longestCpu;
  state.counters["mean_frame_ms"] = frames ? total / static_cast<double>(frames) : 0;
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_FrameStepWhile50RecordsDownload)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The catalogue server under a bounded load on the loopback: 1,000 requests for the document from
// 50 concurrent clients, each on its own connection. Every answer must be a 200.
void BM_CatalogueServer1000DocumentRequests50Clients(benchmark::State& state) {
  catalogue::CatalogueServer server(
      {.root = std::string(HUEVILLE_SOURCE_DIR) + "/assets/catalogue", .secretKey = "bench"});
  std::string error;
  if (!server.Start(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  long long failures = 0;
  for (auto _ : state) {
    std::atomic<int> next{0};
    std::atomic<long long> failed{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < 50; ++c) {
      clients.emplace_back([&] {
        httplib::Client client("127.0.0.1", server.port());
        client.set_keep_alive(false);
        while (next.fetch_add(1) < 1000) {
          auto result = client.Get("/catalogue.json", {{"secret-key", "bench"}});
          if (!result || result->status != 200) ++failed;
        }
      });
    }
    for (auto& client : clients) client.join();
    failures += failed;
  }
  state.counters["requests_per_second"] =
      benchmark::Counter(1000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["failed"] = static_cast<double>(failures);
  if (failures > 0) state.SkipWithError("some requests failed");
}
BENCHMARK(BM_CatalogueServer1000DocumentRequests50Clients)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace
