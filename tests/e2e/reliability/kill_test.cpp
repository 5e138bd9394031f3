// The real program killed with SIGKILL at random moments of scripted play, again and again on
// the same data folder: the store always passes its integrity check, nothing saved before a kill
// is lost, every thumbnail decodes and every analytics line is whole. HUEVILLE_SOAK_RUNS sets the
// number of kills (50 by default; ./test.sh --soak runs 1,000).

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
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

constexpr int SIDE = 16;  // JapanHome 6: 16 x 16 tiles, all of number 1
constexpr int TILES = SIDE * SIDE;
constexpr const char* PROGRESS = "game_progress_JapanHome_6";

std::string Query(const std::string& path, const std::string& sql) {
  return testing_support::QueryStore(path, sql);
}

std::set<int> Painted(const std::string& progress) {
  std::set<int> painted;
  for (std::size_t i = 0; i < progress.size(); ++i)
    if (progress[i] == '1') painted.insert(static_cast<int>(i));
  return painted;
}

class KillTest : public testing::Test {
 protected:
  void SetUp() override { MakeAssets(dir_ / "assets"); }

  HuevilleProcess Launch(const std::string& data, const std::string& script) {
    WriteText(dir_ / "play.txt", script);
    return HuevilleProcess({"--headless", "--data-dir", data, "--script", dir_ / "play.txt", "--screen",
                            "360x640", "--assets", dir_ / "assets", "--watchdog-fail"},
                           {"XDG_CONFIG_HOME=" + (dir_ / "config")});
  }
  // Whether log.txt came to hold `text`. The bound only catches a program that never gets there: a
  // slow start on a loaded machine just waits longer.
  bool AwaitLog(const std::string& data, const std::string& text) {
    for (int i = 0; i < 12'000; ++i) {
      if (ReadText(data + "/log.txt").find(text) != std::string::npos) return true;
      usleep(10'000);
    }
    return false;
  }
  // Whether the stored status of the test picture came to read `status` (the same kind of bound).
  bool AwaitStatus(const std::string& data, const std::string& status) {
    const std::string sql = "SELECT value FROM prefs WHERE key = 'item_status_JapanHome_6'";
    for (int i = 0; i < 12'000; ++i) {
      if (Query(data + "/prefs.db", sql) == status) return true;
      usleep(10'000);
    }
    return false;
  }

  app::testing::TempDir dir_;
};

TEST_F(KillTest, RandomKillsDuringPlayNeverDamageOrLoseWhatWasSaved) {
  const int runs = std::getenv("HUEVILLE_SOAK_RUNS") ? std::atoi(std::getenv("HUEVILLE_SOAK_RUNS")) : 50;
  std::mt19937 random(20261225);
  int players = 0, completed = 0;
  std::string data;
  std::set<int> saved;
  for (int run = 0; run < runs; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    if (data.empty() || saved.size() == TILES) {
      data = dir_ / ("player" + std::to_string(++players));
      saved.clear();
    }
    // Tiles still to paint, in a random order, with the board left (a save point) every few, paced
    // on the wall clock (about a second for the run) so that the kills spread over the play.
    std::vector<int> todo;
    for (int i = 0; i < TILES; ++i)
      if (!saved.count(i)) todo.push_back(i);
    std::shuffle(todo.begin(), todo.end(), random);
    std::ostringstream script;
    script << "open-picture JapanHome 6\n";
    for (std::size_t k = 0; k < todo.size() && k < 60; ++k) {
      script << "tile " << todo[k] / SIDE << " " << todo[k] % SIDE << "\nsleep 0.015\n";
      if (k % 6 == 5) script << "key back\nset-pref Run int " << run << "\nopen-picture JapanHome 6\n";
    }
    script << "quit\n";

    HuevilleProcess process = Launch(data, script.str());
    ASSERT_TRUE(AwaitLog(data, "starting headless")) << "the program never started";
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 900)(random)));
    process.Signal(SIGKILL);
    process.Wait();

    const std::string store = data + "/prefs.db";
    if (!std::filesystem::exists(store)) continue;
    ASSERT_EQ(Query(store, "PRAGMA integrity_check"), "ok");
    const std::string progress =
        Query(store, std::string("SELECT value FROM prefs WHERE key = '") + PROGRESS + "'");
    const std::string status = Query(store, "SELECT value FROM prefs WHERE key = 'item_status_JapanHome_6'");
    std::set<int> now = Painted(progress);
    if (status == "complete") {
      now.clear();
      for (int i = 0; i < TILES; ++i) now.insert(i);
      ++completed;
    } else if (!progress.empty()) {
      EXPECT_EQ(progress.size(), static_cast<std::size_t>(TILES));
      EXPECT_EQ(progress.find_first_not_of("01"), std::string::npos);
    }
    EXPECT_TRUE(std::includes(now.begin(), now.end(), saved.begin(), saved.end()))
        << "a tile saved before the kill is unpainted after it";
    saved = now;

    const std::string thumbnail = data + "/JapanHome_6.png";
    if (std::filesystem::exists(thumbnail)) {
      auto loaded = engine::LoadImageFile(thumbnail, {SIDE, SIDE, TILES, 1 << 20});
      EXPECT_TRUE(loaded) << loaded.error();
    }
    std::istringstream lines(ReadText(data + "/analytics.jsonl"));
    for (std::string line; std::getline(lines, line);)
      EXPECT_TRUE(nlohmann::json::accept(line)) << "a cut analytics line: " << line;
  }
  std::printf("%d kills over %d player(s); %d check(s) found the picture complete\n", runs, players,
              completed);
}

TEST_F(KillTest, ACompletionIsInTheAnalyticsEvenWhenTheAppIsKilledRightAfterIt) {
  const std::string data = dir_ / "data";
  std::string progress(TILES, '1');
  progress.back() = '0';
  HuevilleProcess process =
      Launch(data, "set-pref item_status_JapanHome_6 string painting\nset-pref " + std::string(PROGRESS) +
                       " string " + progress + "\nopen-picture JapanHome 6\ntile 15 15\nframes 216000\n");
  // The completion's store write comes with the same frame as its analytics event: once the status
  // reads complete, kill at once.
  ASSERT_TRUE(AwaitStatus(data, "complete")) << "the picture was never stored as complete";
  process.Signal(SIGKILL);
  process.Wait();
  EXPECT_NE(ReadText(data + "/analytics.jsonl").find("\"image_end_item_status_JapanHome_6\""),
            std::string::npos);
}

}  // namespace
}  // namespace board_e2e
