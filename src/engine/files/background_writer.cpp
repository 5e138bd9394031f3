#include "engine/files/background_writer.h"

#include "engine/core/log.h"
#include "engine/files/atomic_file.h"

namespace engine {
namespace {

// One lane keeps the writes in order: two saves of one file must land in the order they were made.
const char* const LANE = "file writes";

}  // namespace

BackgroundWriter::BackgroundWriter(JobQueue& queue) : queue_(queue) {}

BackgroundWriter::~BackgroundWriter() {
  queue_.FinishLane(LANE, FINISH_SECONDS);
}

BackgroundWriter::Ticket BackgroundWriter::Write(std::string path, std::vector<std::uint8_t> bytes) {
  Ticket ticket;
  queue_.Submit(
      [path = std::move(path), bytes = std::move(bytes), state = ticket.state_] {
        auto written = WriteFileAtomic(path, bytes);
        if (!written) Log::Warning("cannot write " + path + ": " + written.error());
        state->store(written ? Ticket::DONE : Ticket::FAILED);
      },
      nullptr, JobOptions::Named("a file write").InLane(LANE));
  return ticket;
}

}  // namespace engine
