/*
 * Runs the sink against real files in a temporary folder and reads them back as one JSON document
 * per line. Events gather in memory through Append and reach the file when the sink is destroyed,
 * when a flush falls due by the clock, on an explicit Flush, or at once for certain event names.
 * The tests tell these ways apart by checking when the file appears and how many lines it holds.
 */
#include "services/analytics/analytics_sink.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "support/temp_folder.h"

namespace services {
namespace {

using Folder = test_support::TempFolder;

// A file that does not exist gives an empty list, since the first getline fails; a broken line
// throws out of parse and fails the test. The ordered JSON type keeps keys as written, which the
// order checks need.
std::vector<nlohmann::ordered_json> ReadLines(const std::string& path) {
  std::vector<nlohmann::ordered_json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
  return lines;
}

TEST(AnalyticsSinkTest, WritesOneLinePerEventWithParametersInOrderAndDoublesThatReadBackExactly) {
  Folder folder;
  const std::string path = folder.path() + "/analytics.jsonl";
  // Values that short or careless printing would spoil: 0.1 + 0.2 needs 17 digits, 5e-324 is the
  // smallest double above zero, and -0.0 has only its sign to lose.
  const double values[] = {0.1 + 0.2, 1e-300, 5e-324,  123456.789,
                           0.0012,    -0.0,   1.0 / 3, std::numeric_limits<double>::max()};
  {
    AnalyticsSink sink(path);
    for (double v : values) {
      AnalyticsSink::Params params = AnalyticsSink::Params::object();
      params["z_first"] = "a \"quoted\" text\n";
      params["a_second"] = v;
      sink.Append("revenue", "revenue_action", params, 1'700'000'000.125);
    }
    sink.Append("main", "tutorial_start", nullptr, 1);
  }  // a normal quit: the sink goes and flushes
  auto lines = ReadLines(path);
  ASSERT_EQ(lines.size(), std::size(values) + 1);
  for (std::size_t i = 0; i < std::size(values); ++i) {
    const auto& line = lines[i];
    std::vector<std::string> keys;
    for (auto it = line.begin(); it != line.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"service", "name", "params", "t"}));
    EXPECT_EQ(line["params"].begin().key(), "z_first");
    EXPECT_EQ(line["params"]["z_first"], "a \"quoted\" text\n");
    double back = line["params"]["a_second"].get<double>();
    // Compares bits, because == would accept 0.0 in place of -0.0.
    EXPECT_EQ(std::memcmp(&back, &values[i], sizeof back), 0) << values[i];
    EXPECT_EQ(line["t"].get<double>(), 1'700'000'000.125);
  }
  // Null parameters must come out as an empty object, so each line has the same four keys.
  EXPECT_EQ(lines.back()["params"], nlohmann::ordered_json::object());
}

TEST(AnalyticsSinkTest, BuffersUntilASecondHasPassed) {
  Folder folder;
  const std::string path = folder.path() + "/analytics.jsonl";
  // The sink reads this variable through the lambda, so the test moves time by hand: 999 ms is too
  // early, and 1 ms more makes exactly 1000, which is already due.
  AnalyticsSink::Clock::time_point now{};
  AnalyticsSink sink(path, [&now] { return now; });
  sink.Append("main", "a", {}, 0);
  now += std::chrono::milliseconds(999);
  sink.FlushIfDue();
  EXPECT_FALSE(std::filesystem::exists(path)) << "no write for each event";
  now += std::chrono::milliseconds(1);
  sink.FlushIfDue();
  EXPECT_EQ(ReadLines(path).size(), 1u);
  EXPECT_EQ(sink.bufferedBytes(), 0u);
}

TEST(AnalyticsSinkTest, CompletionPurchaseAndRevenueEventsAreWrittenAtOnce) {
  Folder folder;
  const std::string path = folder.path() + "/analytics.jsonl";
  AnalyticsSink sink(path);
  sink.Append("main", "tutorial_start", {}, 0);
  EXPECT_FALSE(std::filesystem::exists(path));
  const char* counted[] = {"image_end_item_status_JapanHome_4",
                           "image_finished_3",
                           "picture_2_end",
                           "booster_bomb_for_gold",
                           "ad_revenue",
                           "revenue_action"};
  // Starts at 1 for the buffered tutorial_start, which the first counted event must take to disk
  // with it: 2 lines then, 7 after the sixth.
  std::size_t expected = 1;
  for (const char* name : counted) {
    sink.Append("revenue", name, {}, 0);
    EXPECT_EQ(ReadLines(path).size(), ++expected) << name << " and what came before it are on disk";
  }
  sink.Append("main", "picture_2_start", {}, 0);
  EXPECT_EQ(ReadLines(path).size(), expected);
}

TEST(AnalyticsSinkTest, LinesThatCannotBeWrittenAreKeptUntilTheFileCanBe) {
  Folder folder;
  // The folder "later" does not exist yet, so the first Flush fails and has to leave its line in
  // the buffer.
  const std::string path = folder.path() + "/later/analytics.jsonl";
  AnalyticsSink sink(path);
  sink.Append("main", "first", {}, 0);
  EXPECT_FALSE(sink.Flush());
  sink.Append("main", "second", {}, 0);
  std::filesystem::create_directory(folder.path() + "/later");
  EXPECT_TRUE(sink.Flush());
  auto lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "first");
  // Counts lines that reached the file: "first" was tried twice but counts once.
  EXPECT_EQ(sink.linesWritten(), 2);
}

TEST(AnalyticsSinkTest, AppendsToWhatEarlierRunsWrote) {
  Folder folder;
  const std::string path = folder.path() + "/analytics.jsonl";
  // The sink goes at the end of each round and flushes, so the second run opens a file that
  // already holds a line.
  for (int run = 0; run < 2; ++run) {
    AnalyticsSink sink(path);
    sink.Append("main", "run_" + std::to_string(run), {}, 0);
  }
  auto lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["name"], "run_1");
}

}  // namespace
}  // namespace services
