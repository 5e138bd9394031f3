#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/app_test_support.h"

// The same script on the same data gives the same files, twice over: every run of a test is
// the run a reviewer repeats. Only wall-clock times may differ between two runs.

namespace {

using app::testing::ReadText;
using app::testing::RunHueville;
using app::testing::TempDir;
using app::testing::WriteText;

// A little of everything that writes: the board and its progress, a booster offer, the present
// and its video, analytics, the thumbnail, leaving and quitting.
constexpr const char* SCRIPT = R"(open-picture JapanHome 4
wait 1.4
tap TutorialWindow/CloseButton
wait 0.4
tile 0 7
wheel 180 300 2
drag 100 300 200 350 0.3
tap BucketButton
wait 0.4
open-window present
wait 0.4
tap GetPresentButton
wait 6
key back
wait 0.5
screenshot shot.png
dump scene.json
prefs store.json
quit
)";

struct RunFiles {
  std::string dump, shot, thumbnail;
  nlohmann::json store;
  std::vector<nlohmann::json> analytics;
};

RunFiles RunOnce(const TempDir& dir) {
  WriteText(dir / "script.txt", SCRIPT);
  auto result = RunHueville({"--headless", "--data-dir", dir / "data", "--script", dir / "script.txt",
                             "--screen", "360x640", "--config", dir / "none.json"},
                            {"XDG_CONFIG_HOME=" + (dir / "config")});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  RunFiles run;
  run.dump = ReadText(dir / "scene.json");
  run.shot = ReadText(dir / "shot.png");
  run.thumbnail = ReadText(dir / "data/JapanHome_4.png");
  run.store = nlohmann::json::parse(ReadText(dir / "store.json"));
  // Stored moments ("..._time", the daily bonus's date) are the wall clock's.
  for (auto it = run.store.begin(); it != run.store.end();)
    it = it.key().ends_with("_time") || it.key() == "TimeDaily" ? run.store.erase(it) : std::next(it);
  std::istringstream lines(ReadText(dir / "data/analytics.jsonl"));
  for (std::string line; std::getline(lines, line);) {
    nlohmann::json event = nlohmann::json::parse(line);
    event.erase("t");
    run.analytics.push_back(std::move(event));
  }
  return run;
}

TEST(SameRunTwiceTest, GivesTheSameDumpStoreAnalyticsAndPictures) {
  TempDir first, second;
  WriteText(first / "none.json", "{}");
  WriteText(second / "none.json", "{}");
  const RunFiles a = RunOnce(first), b = RunOnce(second);
  ASSERT_FALSE(a.dump.empty());
  EXPECT_EQ(a.dump, b.dump);
  EXPECT_EQ(a.store, b.store);
  EXPECT_GT(a.analytics.size(), 3u);
  EXPECT_EQ(a.analytics, b.analytics);
  EXPECT_FALSE(a.shot.empty());
  EXPECT_EQ(a.shot, b.shot);
  EXPECT_FALSE(a.thumbnail.empty());
  EXPECT_EQ(a.thumbnail, b.thumbnail);
}

}  // namespace
