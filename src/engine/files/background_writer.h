#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Atomic file writes (WriteFileAtomic) done on a worker thread, so that the fsyncs never hold up
// a frame. A scene service. Writes run in the order queued; destruction finishes those queued.
class BackgroundWriter {
 public:
  // Follows one queued write; readable from the main thread while the worker runs.
  class Ticket {
   public:
    bool finished() const { return state_ && state_->load() != PENDING; }
    bool succeeded() const { return state_ && state_->load() == DONE; }

   private:
    friend class BackgroundWriter;
    static constexpr int PENDING = 0, DONE = 1, FAILED = 2;
    std::shared_ptr<std::atomic<int>> state_ = std::make_shared<std::atomic<int>>(PENDING);
  };

  BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;
  ~BackgroundWriter();

  Ticket Write(std::string path, std::vector<std::uint8_t> bytes);

 private:
  struct Job {
    std::string path;
    std::vector<std::uint8_t> bytes;
    Ticket ticket;
  };
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace engine
