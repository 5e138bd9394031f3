#include "engine/task/job_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

// A gate that work blocks on until the test opens it, standing in for a decode that hangs. Work
// holds it by shared_ptr: a given-up thread may still be leaving it after the test has ended.
class Gate {
 public:
  void Wait() {
    std::unique_lock lock(mutex_);
    entered_ = true;
    changed_.notify_all();
    changed_.wait(lock, [&] { return open_; });
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // Blocks until some work is inside Wait; bounded only so a broken queue fails instead of hanging.
  bool AwaitEntered() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(60), [&] { return entered_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false, entered_ = false;
};

// A clock the test moves by hand, so deadlines do not depend on how loaded the machine is.
struct ManualClock {
  std::atomic<double> now{0};
  JobQueue::Clock fn() {
    return [this] { return now.load(); };
  }
};

// Polls (as frames would) until `done` holds; the bound only turns a hang into a failure.
template <class Pred>
bool PollUntil(JobQueue& queue, Pred done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    queue.Poll();
    std::this_thread::yield();
  }
  return true;
}

class JobQueueModes : public ::testing::TestWithParam<int> {};

TEST_P(JobQueueModes, CompletionsRunOnThePollingThreadWithTheResult) {
  JobQueue queue(GetParam());
  const auto mainThread = std::this_thread::get_id();
  std::vector<int> results;
  bool completedOnMain = true;
  for (int i = 0; i < 5; ++i)
    queue.Run<int>([i] { return i * i; },
                   [&](std::optional<int> value, JobEnd end) {
                     completedOnMain = completedOnMain && std::this_thread::get_id() == mainThread;
                     ASSERT_EQ(end, JobEnd::Done);
                     results.push_back(*value);
                   });
  EXPECT_TRUE(results.empty()) << "nothing completes before a poll";
  ASSERT_TRUE(PollUntil(queue, [&] { return results.size() == 5; }));
  std::sort(results.begin(), results.end());
  EXPECT_EQ(results, (std::vector<int>{0, 1, 4, 9, 16}));
  EXPECT_TRUE(completedOnMain);
  EXPECT_EQ(queue.pending(), 0u);
}

TEST_P(JobQueueModes, ALaneRunsItsJobsInOrderAndFinishLaneRunsWhatIsLeft) {
  JobQueue queue(GetParam());
  std::mutex mutex;
  std::vector<int> order;
  int completions = 0;
  for (int i = 0; i < 20; ++i)
    queue.Submit(
        [&, i] {
          std::lock_guard lock(mutex);
          order.push_back(i);
        },
        [&](JobEnd) { ++completions; }, JobOptions::Named("write").InLane("file"));
  EXPECT_TRUE(queue.FinishLane("file", 60));
  std::vector<int> expected(20);
  for (int i = 0; i < 20; ++i) expected[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(order, expected);
  EXPECT_EQ(completions, 20);
}

TEST_P(JobQueueModes, ParallelForRunsEveryIndexOnce) {
  JobQueue queue(GetParam());
  std::vector<std::atomic<int>> hits(1000);
  queue.ParallelFor(1000, [&](int i) { ++hits[static_cast<std::size_t>(i)]; });
  for (auto& h : hits) ASSERT_EQ(h.load(), 1);
}

INSTANTIATE_TEST_SUITE_P(, JobQueueModes, ::testing::Values(0, 1, 3),
                         [](const ::testing::TestParamInfo<int>& mode) {
                           return mode.param == 0 ? std::string("NoThreads")
                                                  : std::to_string(mode.param) + "Workers";
                         });

TEST(JobQueue, AJobPastItsDeadlineIsGivenUpAndItsWorkerReplaced) {
  ManualClock clock;
  auto gate = std::make_shared<Gate>();
  std::optional<JobEnd> stuckEnd;
  int stuckCalls = 0;
  {
    JobQueue queue(1, clock.fn());
    queue.Run<int>(
        [gate] {
          gate->Wait();
          return 1;
        },
        [&](std::optional<int> value, JobEnd end) {
          ++stuckCalls;
          stuckEnd = end;
          EXPECT_FALSE(value);
        },
        JobOptions::Named("a decode").WithDeadline(10));
    ASSERT_TRUE(gate->AwaitEntered());
    clock.now = 9;
    queue.Poll();
    EXPECT_FALSE(stuckEnd) << "still inside its deadline";
    clock.now = 10.5;
    queue.Poll();
    ASSERT_EQ(stuckEnd, JobEnd::TimedOut);

    // The one worker is stuck, yet the queue keeps its size: the next job runs.
    bool nextDone = false;
    queue.Submit([] {}, [&](JobEnd end) { nextDone = end == JobEnd::Done; });
    ASSERT_TRUE(PollUntil(queue, [&] { return nextDone; }));
    EXPECT_EQ(queue.workers(), 1);
  }
  // The late result reaches nobody, and the queue's end did not wait for the stuck work.
  gate->Open();
  EXPECT_EQ(stuckCalls, 1);
}

TEST(JobQueue, CancelDropsAJobWhereverItIsAndNeverWaits) {
  auto gate = std::make_shared<Gate>();
  JobQueue queue(1);
  bool runningCompleted = false, queuedRan = false;
  const JobId running = queue.Submit([gate] { gate->Wait(); }, [&](JobEnd) { runningCompleted = true; });
  const JobId queued = queue.Submit([&] { queuedRan = true; }, [&](JobEnd) { queuedRan = true; });
  ASSERT_TRUE(gate->AwaitEntered());
  queue.Cancel(queued);
  queue.Cancel(running);
  EXPECT_FALSE(queue.IsPending(running));
  EXPECT_FALSE(queue.IsPending(queued));

  bool after = false;
  queue.Submit([] {}, [&](JobEnd) { after = true; });
  ASSERT_TRUE(PollUntil(queue, [&] { return after; }));
  gate->Open();
  // The cancelled work may return now; its completion still never runs.
  queue.FinishLane("", 0);
  for (int i = 0; i < 10; ++i) queue.Poll();
  EXPECT_FALSE(runningCompleted);
  EXPECT_FALSE(queuedRan);
}

TEST(JobQueue, CancelAfterTheWorkReturnedStillDropsTheCompletion) {
  JobQueue queue(2);
  bool firstCompleted = false, secondCompleted = false;
  std::atomic<bool> secondStarted{false};
  const JobId first = queue.Submit([] {}, [&](JobEnd) { firstCompleted = true; }, JobOptions().InLane("l"));
  // The second job of the lane starts only once the first has returned: from then on the first's
  // completion waits for a poll.
  queue.Submit([&] { secondStarted = true; }, [&](JobEnd) { secondCompleted = true; },
               JobOptions().InLane("l"));
  while (!secondStarted) std::this_thread::yield();
  queue.Cancel(first);
  ASSERT_TRUE(PollUntil(queue, [&] { return secondCompleted; }));
  EXPECT_FALSE(firstCompleted);
}

TEST(JobQueue, ParallelForFinishesWhileEveryWorkerIsStuck) {
  auto gate = std::make_shared<Gate>();
  JobQueue queue(2);
  for (int i = 0; i < 2; ++i) queue.Submit([gate] { gate->Wait(); }, nullptr);
  ASSERT_TRUE(gate->AwaitEntered());
  std::atomic<int> sum{0};
  queue.ParallelFor(100, [&](int i) { sum += i; });
  EXPECT_EQ(sum.load(), 4950);
  gate->Open();
}

}  // namespace
}  // namespace engine
