/*
 * Queues file writes on a BackgroundWriter and checks, through the ticket each write returns, that
 * they finish in order and report their own outcome. The same test runs with a JobQueue of no
 * workers and with one of two.
 */
#include "engine/files/background_writer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/files/atomic_file.h"
#include "engine/task/job_queue.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// With workers and without (as in a web page without threads), the same verdicts.
class BackgroundWriterTest : public ::testing::TestWithParam<int> {};

TEST_P(BackgroundWriterTest, WritesInOrderReportsEachAndFinishesWhatIsQueuedWhenItGoes) {
  std::string pattern = (fs::temp_directory_path() / "hueville-writer-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place, so it needs a writable buffer.
  const std::string dir = ::mkdtemp(pattern.data());
  std::vector<BackgroundWriter::Ticket> tickets;
  BackgroundWriter::Ticket failing;
  {
    // The writer is declared after the queue and so is destroyed first, while the queue still
    // exists. Once the scope closes, each ticket must be settled.
    JobQueue queue(GetParam());
    BackgroundWriter writer(queue);
    for (int i = 0; i < 50; ++i)
      tickets.push_back(writer.Write(dir + "/same.txt",
                                     std::vector<std::uint8_t>(1, static_cast<std::uint8_t>('a' + i % 26))));
    failing = writer.Write(dir + "/no/such/folder/x.txt", {1, 2, 3});
  }
  for (const auto& ticket : tickets) EXPECT_TRUE(ticket.succeeded());
  EXPECT_TRUE(failing.finished());
  EXPECT_FALSE(failing.succeeded());
  // The last write queued is the one that stays.
  auto bytes = ReadFileBytes(dir + "/same.txt");
  ASSERT_TRUE(bytes);
  // The last index is 49, and 49 % 26 = 23, so the file must hold "x".
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), std::string(1, static_cast<char>('a' + 49 % 26)));
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(, BackgroundWriterTest, ::testing::Values(0, 2),
                         [](const ::testing::TestParamInfo<int>& mode) {
                           return mode.param == 0 ? std::string("NoThreads") : std::string("Workers");
                         });

}  // namespace
}  // namespace engine
