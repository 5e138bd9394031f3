/*
 * Runs queued file writes one at a time on a single worker thread. Write queues a job under the
 * mutex and wakes Run, which takes it out, writes it unlocked and publishes the result through the
 * ticket's shared state.
 */
#include "engine/files/background_writer.h"

#include "engine/core/log.h"
#include "engine/files/atomic_file.h"

namespace engine {

// The thread starts here and uses the other members at once, so worker_ must stay the last one
// declared.
BackgroundWriter::BackgroundWriter() : worker_([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

BackgroundWriter::Ticket BackgroundWriter::Write(std::string path, std::vector<std::uint8_t> bytes) {
  Job job{std::move(path), std::move(bytes), Ticket{}};
  Ticket ticket = job.ticket;
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
  return ticket;
}

void BackgroundWriter::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, and every queued write is done
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    std::string reason;
    const bool ok = WriteFileAtomic(job.path, job.bytes, &reason);
    if (!ok) Log::Warning("cannot write " + job.path + ": " + reason);
    job.ticket.state_->store(ok ? Ticket::DONE : Ticket::FAILED);
  }
}

}  // namespace engine
