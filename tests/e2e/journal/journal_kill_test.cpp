// The real program killed with SIGKILL at random moments while a script paints, paced on the wall
// clock: after the restart the store holds exactly the first tiles of the script's order (the
// journal keeps them in painting order), none that the program did not paint, every tile painted
// more than one second before the kill, a store that passes its integrity check and a thumbnail
// that decodes. HUEVILLE_SOAK_RUNS sets the number of kills (30 by default).
//
// What was painted is judged from the store and from the log, whose paint lines are written before
// the paint reaches any file, so no timing of the kill can leave a stored tile the log lacks.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <numeric>
#include <random>
#include <set>
#include <sstream>
#include <string_view>
#include <thread>

#include "app/app_test_support.h"
#include "e2e/board/board_scene.h"
#include "engine/image/image_codec.h"
#include "support/store_query.h"

namespace board_e2e {
namespace {

using app::testing::HuevilleProcess;
using app::testing::ReadText;
using app::testing::WriteText;
using Clock = std::chrono::steady_clock;

constexpr int SIDE = 16;  // JapanHome 6: 16 x 16 tiles, all of number 1
constexpr int TILES = SIDE * SIDE;

std::string Query(const std::string& path, const std::string& sql) {
  return testing_support::QueryStore(path, sql, SQLITE_OPEN_READONLY);
}

// Tiles named by the log lines "script: tile (X, Y) painted" in `text`, by tile index.
std::vector<int> PaintedInLog(const std::string& text) {
  // Plain scanning: GCC 12's std::regex header fails the sanitizer build's warnings.
  static constexpr std::string_view MARK = "script: tile (";
  std::vector<int> tiles;
  for (auto at = text.find(MARK); at != std::string::npos; at = text.find(MARK, at + 1)) {
    int x = 0, y = 0, used = 0;
    if (std::sscanf(text.c_str() + at + MARK.size(), "%d, %d) painted%n", &x, &y, &used) == 2 && used > 0)
      tiles.push_back(x * SIDE + y);
  }
  return tiles;
}

// Watches log.txt from another thread and notes when each painted tile first showed there: the
// tile was painted no later than that.
class LogWatch {
 public:
  explicit LogWatch(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}
  ~LogWatch() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  std::map<int, Clock::time_point> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  bool opened() const { return opened_; }

 private:
  void Run() {
    while (!stop_) {
      const std::string text = ReadText(path_);
      const auto now = Clock::now();
      if (!opened_ && text.find("board: opened") != std::string::npos) opened_ = true;
      // Only whole lines count.
      const std::string whole = text.substr(0, text.rfind('\n') + 1);
      std::lock_guard lock(mutex_);
      for (int tile : PaintedInLog(whole)) seen_.try_emplace(tile, now);
      usleep(1000);
    }
  }
  std::string path_;
  std::atomic<bool> stop_{false}, opened_{false};
  std::mutex mutex_;
  std::map<int, Clock::time_point> seen_;
  std::thread thread_;
};

class JournalKill : public testing::Test {
 protected:
  void SetUp() override { MakeAssets(dir_ / "assets"); }
  app::testing::TempDir dir_;
};

TEST_F(JournalKill, AKillLosesAtMostTheLastSecondOfPainting) {
  const int runs = std::getenv("HUEVILLE_SOAK_RUNS") ? std::atoi(std::getenv("HUEVILLE_SOAK_RUNS")) : 30;
  std::mt19937 random(20261225);
  int checkedTiles = 0;
  for (int run = 0; run < runs; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const std::string data = app::testing::ReturningPlayer(dir_ / ("player" + std::to_string(run)));
    std::vector<int> order(TILES);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    // Painting paced on the wall clock (a tile every 50 ms, about 13 s for the picture), so every
    // kill lands in the middle of it whatever the machine's speed; never ending by itself.
    std::ostringstream script;
    script << "open-picture JapanHome 6\n";
    for (int k = 0; k < TILES; ++k) {
      script << "tile " << order[k] / SIDE << " " << order[k] % SIDE << "\n";
      script << "sleep 0.05\n";
    }
    script << "frames 216000\n";
    WriteText(dir_ / "play.txt", script.str());

    LogWatch watch(data + "/log.txt");
    HuevilleProcess process({"--headless", "--data-dir", data, "--script", dir_ / "play.txt", "--screen",
                             "360x640", "--assets", dir_ / "assets", "--watchdog-fail"},
                            {"XDG_CONFIG_HOME=" + (dir_ / "config")});
    // Only a bound against a program that never gets there; a slow start just waits longer.
    for (int i = 0; i < 120'000 && !watch.opened(); ++i) usleep(1000);
    ASSERT_TRUE(watch.opened()) << "the picture never opened";
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution<int>(200, 2500)(random)));
    const auto killedAt = Clock::now();
    process.Signal(SIGKILL);
    process.Wait();
    watch.Stop();
    const auto seen = watch.seen();
    const std::vector<int> logged = PaintedInLog(ReadText(data + "/log.txt"));

    // The next start opens the picture (the journal is applied and stored) and quits.
    {
      app::AppConfig config;
      config.headless = true;
      // A hang ends the run with exit code 3 rather than waiting for the test's time-out.
      config.watchdogFail = true;
      config.dataDir = data;
      config.assetDir = dir_ / "assets";
      config.screenWidth = 360;
      config.screenHeight = 640;
      app::App app(std::move(config));
      std::string error;
      ASSERT_TRUE(app.Start(error)) << error;
      app::ScriptRunner runner(app);
      ASSERT_EQ(runner.Run("open-picture JapanHome 6\nquit\n", dir_.path()), 0) << runner.lastError();
    }
    game::GameState::Reset();

    const std::string store = data + "/prefs.db";
    ASSERT_EQ(Query(store, "PRAGMA integrity_check"), "ok");
    const std::string progress =
        Query(store, "SELECT value FROM prefs WHERE key = 'game_progress_JapanHome_6'");
    const std::string status = Query(store, "SELECT value FROM prefs WHERE key = 'item_status_JapanHome_6'");
    std::set<int> painted;
    if (status == "complete") {
      for (int i = 0; i < TILES; ++i) painted.insert(i);
    } else {
      for (std::size_t i = 0; i < progress.size(); ++i)
        if (progress[i] == '1') painted.insert(static_cast<int>(i));
    }
    // The journal keeps tiles in painting order and drops only a cut tail: what survives is the
    // script's order up to some tile, and the log, written before each paint is kept, got as far.
    const std::set<int> prefix(order.begin(), order.begin() + static_cast<long>(painted.size()));
    EXPECT_EQ(painted, prefix) << "the kept tiles are not the first " << painted.size()
                               << " of the painting order";
    EXPECT_LE(painted.size(), logged.size()) << "the store holds a tile that the program never painted";
    // A tile showed in the log no earlier than it was painted: one seen over a second before the
    // kill was painted over a second before it, and the journal had half a second to keep it.
    for (const auto& [tile, when] : seen)
      if (killedAt - when > std::chrono::seconds(1)) {
        ++checkedTiles;
        EXPECT_TRUE(painted.count(tile))
            << "tile " << tile << " was painted " << std::chrono::duration<double>(killedAt - when).count()
            << " s before the kill and is lost";
      }

    const std::string thumbnail = data + "/JapanHome_6.png";
    // A finished picture keeps no progress thumbnail.
    if (!painted.empty() && status != "complete") {
      auto loaded = engine::LoadImageFile(thumbnail, {SIDE, SIDE, TILES, 1 << 20});
      EXPECT_TRUE(loaded) << loaded.error();
    }
  }
  std::printf("%d kills; %d tile(s) painted over a second before a kill were checked\n", runs, checkedTiles);
  EXPECT_GT(checkedTiles, 0) << "no kill came a second after painting started";
}

}  // namespace
}  // namespace board_e2e
