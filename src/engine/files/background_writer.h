#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/task/job_queue.h"

namespace engine {

// Atomic file writes (WriteFileAtomic) done on the scene's job queue, so that the fsyncs never hold
// up a frame. A scene service. Writes run one at a time in the order queued; destruction finishes
// those queued, since they hold the player's work.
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

  // How long quitting waits for the queued writes before it gives up on them (a disk that hangs).
  static constexpr double FINISH_SECONDS = 20;

  explicit BackgroundWriter(JobQueue& queue);
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;
  ~BackgroundWriter();

  Ticket Write(std::string path, std::vector<std::uint8_t> bytes);

 private:
  JobQueue& queue_;
};

}  // namespace engine
