#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace engine {

class Scene;

// How a job ended, as its completion hears it.
enum class JobEnd {
  Done,      // the work returned
  TimedOut,  // the work ran past its deadline and was given up; its late result is dropped
};

using JobId = std::uint64_t;

//   JobOptions::Named("decode of a downloaded picture").WithDeadline(10)
struct JobOptions {
  // Seconds of wall time the work may run once a worker has started it; 0 means no limit. A job
  // past it is given up: its completion runs at once with TimedOut and its worker is replaced.
  double deadlineSeconds = 0;
  // Jobs of one non-empty lane run one at a time in the order they were queued (the writes to one
  // file must not overtake each other). A lane stays busy until its work really returns, even when
  // the job was given up, so a late write can never land after a newer one.
  std::string lane;
  // What the job does, for the log line of a job given up ("decode of a downloaded picture").
  std::string name;

  static JobOptions Named(std::string name) {
    JobOptions options;
    options.name = std::move(name);
    return options;
  }
  JobOptions WithDeadline(double seconds) && {
    deadlineSeconds = seconds;
    return std::move(*this);
  }
  JobOptions InLane(std::string laneName) && {
    lane = std::move(laneName);
    return std::move(*this);
  }
};

// The one place the game works off the main thread: a scene service that owns its worker threads
// (made through SDL, as phones need). A job is a piece of work that touches only what it was
// handed, plus a completion that runs on the main thread, in the Input phase of a later frame.
//
// Nothing here ever waits for a worker from the main thread:
// - a job past its deadline is given up: its worker thread is detached and a fresh one takes its
//   place, so the queue keeps its size while the stuck thread finishes (or not) on its own;
// - Cancel drops a job at once, queued or running, and its completion never runs;
// - destroying the queue (the scene closing) drops every job the same way.
//
// With no worker threads (`workers` 0, or when the platform cannot make threads, as in a web page
// without them) the queue runs one job whole between two frames, then its completion; deadlines
// cannot interrupt such a job, so what a job may cost must be bounded by its own checks.
//
//   queue.Run<Texture>([bytes] { return Decode(bytes); },
//                      [](std::optional<Texture> t, JobEnd end) { ... },
//                      JobOptions::Named("decode").WithDeadline(10));
class JobQueue {
 public:
  // Wall-clock seconds from any fixed origin; tests inject their own.
  using Clock = std::function<double()>;

  // The Input-phase step that hands back completions is added to `scene`.
  JobQueue(Scene& scene, int workers);
  // A queue without a scene, whose owner calls Poll itself; `clock` is the steady clock when empty.
  explicit JobQueue(int workers, Clock clock = {});
  JobQueue(const JobQueue&) = delete;
  JobQueue& operator=(const JobQueue&) = delete;
  ~JobQueue();

  // Queues `work`; `done` runs on the main thread no earlier than the next Poll.
  JobId Submit(std::function<void()> work, std::function<void(JobEnd)> done, JobOptions options = {});

  // Queues work with a result: `done` gets the value when the work returned, none when it was
  // given up.
  template <class T>
  JobId Run(std::function<T()> work, std::function<void(std::optional<T>, JobEnd)> done,
            JobOptions options = {}) {
    auto slot = std::make_shared<std::optional<T>>();
    return Submit([slot, work = std::move(work)] { *slot = work(); },
                  [slot, done = std::move(done)](JobEnd end) {
                    if (done) done(end == JobEnd::Done ? std::move(*slot) : std::nullopt, end);
                  },
                  std::move(options));
  }

  // Drops the job wherever it is; its completion never runs. Unknown or finished ids are ignored.
  void Cancel(JobId id);
  // Whether a job is queued, running, or finished with its completion not yet run.
  bool IsPending(JobId id) const;
  std::size_t pending() const;

  // Waits (at most `seconds` of wall time) until every job of `lane` has finished and runs their
  // completions; without workers it runs them on the calling thread. For shutdown only, where
  // losing queued writes would lose the player's work; false when the time ran out.
  bool FinishLane(const std::string& lane, double seconds);

  // Runs fn(0) .. fn(count - 1) spread over the workers and the calling thread, and returns when
  // all have run. The calling thread takes every share no worker has started, so a worker stuck
  // elsewhere never holds the call up. For short, bounded computations only.
  void ParallelFor(int count, const std::function<void(int)>& fn);

  // The frame step: gives up jobs past their deadline, hands back completions, and without
  // workers runs one queued job.
  void Poll();

  int workers() const;
  bool threaded() const { return workers() > 0; }

 private:
  struct State;
  struct ThreadStart;
  std::shared_ptr<State> state_;
};

}  // namespace engine
