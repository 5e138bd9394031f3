#include "engine/task/job_queue.h"

#include <SDL_thread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

std::string FormatSeconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", seconds);
  return text;
}

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Job {
  JobId id = 0;
  std::function<void()> work;
  std::function<void(JobEnd)> done;
  JobOptions options;
};

// One worker thread. `abandoned` is set when the main thread gave up the job it runs: the thread
// leaves once that work returns, and a fresh worker has already taken its place.
struct Worker {
  SDL_Thread* thread = nullptr;
  bool abandoned = false;
};

struct Running {
  std::shared_ptr<Job> job;
  std::shared_ptr<Worker> worker;  // none when the calling thread of FinishLane runs it
  double startedAt = 0;
};

struct Finished {
  JobId id = 0;
  JobEnd end = JobEnd::Done;
  std::function<void(JobEnd)> done;
};

}  // namespace

struct JobQueue::State : std::enable_shared_from_this<JobQueue::State> {
  std::mutex mutex;
  std::condition_variable wake;  // for workers: a job, a lane freed, or the end
  std::condition_variable idle;  // for FinishLane: a job finished
  std::deque<std::shared_ptr<Job>> queued;
  std::unordered_map<JobId, Running> running;
  std::vector<Finished> finished;
  std::set<std::string> busyLanes;
  std::vector<std::shared_ptr<Worker>> pool;
  int size = 0;
  bool stopping = false;
  JobId nextId = 1;
  Clock clock;

  // The first queued job that may start now (its lane is free), taken out of the queue.
  std::shared_ptr<Job> TakeRunnable(const std::string* onlyLane = nullptr) {
    for (auto it = queued.begin(); it != queued.end(); ++it) {
      const std::string& lane = (*it)->options.lane;
      if (onlyLane && lane != *onlyLane) continue;
      if (!lane.empty() && busyLanes.contains(lane)) {
        // A later job of a busy lane must not overtake this one.
        if (onlyLane) return nullptr;
        continue;
      }
      std::shared_ptr<Job> job = std::move(*it);
      queued.erase(it);
      if (!job->options.lane.empty()) busyLanes.insert(job->options.lane);
      return job;
    }
    return nullptr;
  }

  // After `job`'s work returned: frees its lane and, unless it was given up or cancelled in the
  // meantime, queues its completion.
  void Returned(const std::shared_ptr<Job>& job, const Worker* by) {
    if (!job->options.lane.empty()) busyLanes.erase(job->options.lane);
    auto it = running.find(job->id);
    if (it != running.end() && it->second.worker.get() == by) {
      finished.push_back({job->id, JobEnd::Done, std::move(job->done)});
      running.erase(it);
    }
    idle.notify_all();
    wake.notify_all();
  }

  // Adds a worker to the pool; when the platform refuses a thread the pool shrinks for good.
  void StartWorker();
  // Takes a worker that runs a given-up job out of the pool and puts a fresh one in its place.
  void Replace(const std::shared_ptr<Worker>& worker);
  static int ThreadMain(void* start);
};

struct JobQueue::ThreadStart {
  std::shared_ptr<State> state;
  std::shared_ptr<Worker> worker;
};

void JobQueue::State::StartWorker() {
  auto worker = std::make_shared<Worker>();
  auto start = std::make_unique<ThreadStart>(ThreadStart{shared_from_this(), worker});
  worker->thread = SDL_CreateThread(&State::ThreadMain, "job-worker", start.get());
  if (!worker->thread) {
    Log::Warning(std::string("job queue: cannot start a worker thread (") + SDL_GetError() + ")");
    size = static_cast<int>(pool.size());
    if (size == 0) Log::Warning("job queue: no worker threads; jobs run between frames");
    return;
  }
  // The thread owns its start record from here on.
  static_cast<void>(start.release());
  pool.push_back(std::move(worker));
}

void JobQueue::State::Replace(const std::shared_ptr<Worker>& worker) {
  worker->abandoned = true;
  SDL_DetachThread(worker->thread);
  std::erase(pool, worker);
  if (!stopping) StartWorker();
}

int JobQueue::State::ThreadMain(void* startRecord) {
  const std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(startRecord));
  State& state = *start->state;
  Worker& self = *start->worker;
  std::unique_lock lock(state.mutex);
  for (;;) {
    std::shared_ptr<Job> job;
    state.wake.wait(lock, [&] {
      if (state.stopping || self.abandoned) return true;
      job = state.TakeRunnable();
      return job != nullptr;
    });
    if (!job) return 0;
    state.running[job->id] = {job, start->worker, state.clock()};
    lock.unlock();
    job->work();
    lock.lock();
    state.Returned(job, &self);
    // The work's captures are released outside the lock: they may be large, or queue more work.
    lock.unlock();
    job.reset();
    lock.lock();
  }
}

JobQueue::JobQueue(Scene& scene, int workers) : JobQueue(workers) {
  scene.AddSystem(FramePhase::Input, [this] { Poll(); });
}

JobQueue::JobQueue(int workers, Clock clock) : state_(std::make_shared<State>()) {
  state_->size = std::max(0, workers);
  state_->clock = clock ? std::move(clock) : Clock(&SteadySeconds);
}

JobQueue::~JobQueue() {
  // Released outside the lock, since a capture's destructor may call back into the queue.
  std::deque<std::shared_ptr<Job>> queued;
  std::unordered_map<JobId, Running> running;
  std::vector<Finished> finished;
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    queued.swap(state_->queued);
    running.swap(state_->running);
    finished.swap(state_->finished);
    // Never waits: a worker finishes its current work on its own and leaves.
    for (auto& worker : state_->pool) SDL_DetachThread(worker->thread);
    state_->pool.clear();
  }
  state_->wake.notify_all();
}

JobId JobQueue::Submit(std::function<void()> work, std::function<void(JobEnd)> done, JobOptions options) {
  auto job = std::make_shared<Job>();
  job->work = std::move(work);
  job->done = std::move(done);
  job->options = std::move(options);
  {
    std::lock_guard lock(state_->mutex);
    job->id = state_->nextId++;
    state_->queued.push_back(job);
    // Threads start with the first job, so a scene that never uses the queue costs none.
    while (static_cast<int>(state_->pool.size()) < state_->size) state_->StartWorker();
  }
  state_->wake.notify_one();
  return job->id;
}

void JobQueue::Cancel(JobId id) {
  std::shared_ptr<Job> dropped;
  Running stopped;
  std::function<void(JobEnd)> unrun;
  std::lock_guard lock(state_->mutex);
  // Finished, with the completion not yet handed back: it never runs.
  auto& finished = state_->finished;
  if (auto it = std::find_if(finished.begin(), finished.end(), [&](const Finished& f) { return f.id == id; });
      it != finished.end()) {
    unrun = std::move(it->done);
    finished.erase(it);
    return;
  }
  auto& queued = state_->queued;
  if (auto it = std::find_if(queued.begin(), queued.end(), [&](const auto& j) { return j->id == id; });
      it != queued.end()) {
    dropped = std::move(*it);
    queued.erase(it);
    return;
  }
  auto it = state_->running.find(id);
  if (it == state_->running.end()) return;
  // The work goes on where it is; what it returns is dropped. A worker busy with a cancelled job
  // is replaced like a stuck one, so the queue keeps its size and Cancel never waits.
  stopped = std::move(it->second);
  state_->running.erase(it);
  if (stopped.worker) state_->Replace(stopped.worker);
}

bool JobQueue::IsPending(JobId id) const {
  std::lock_guard lock(state_->mutex);
  if (state_->running.contains(id)) return true;
  if (std::any_of(state_->finished.begin(), state_->finished.end(),
                  [&](const Finished& f) { return f.id == id; }))
    return true;
  return std::any_of(state_->queued.begin(), state_->queued.end(),
                     [&](const auto& j) { return j->id == id; });
}

std::size_t JobQueue::pending() const {
  std::lock_guard lock(state_->mutex);
  return state_->queued.size() + state_->running.size() + state_->finished.size();
}

int JobQueue::workers() const {
  std::lock_guard lock(state_->mutex);
  return state_->size;
}

void JobQueue::Poll() {
  std::vector<Finished> done;
  {
    std::unique_lock lock(state_->mutex);
    const double now = state_->clock();
    for (auto it = state_->running.begin(); it != state_->running.end();) {
      Running& r = it->second;
      const double deadline = r.job->options.deadlineSeconds;
      if (deadline <= 0 || now - r.startedAt <= deadline || !r.worker) {
        ++it;
        continue;
      }
      Log::Warning(
          "job queue: " + (r.job->options.name.empty() ? std::string("a job") : r.job->options.name) +
          " ran past its deadline of " + FormatSeconds(deadline) + " and was given up");
      state_->finished.push_back({it->first, JobEnd::TimedOut, std::move(r.job->done)});
      state_->Replace(r.worker);
      it = state_->running.erase(it);
    }
    // Without workers, one job runs whole here, between two frames.
    if (state_->size == 0)
      if (std::shared_ptr<Job> job = state_->TakeRunnable()) {
        state_->running[job->id] = {job, nullptr, now};
        lock.unlock();
        job->work();
        lock.lock();
        state_->Returned(job, nullptr);
      }
    done.swap(state_->finished);
  }
  // Outside the lock: a completion may queue the next job.
  for (Finished& f : done)
    if (f.done) f.done(f.end);
}

bool JobQueue::FinishLane(const std::string& lane, double seconds) {
  const double until = state_->clock() + seconds;
  bool finished = true;
  {
    std::unique_lock lock(state_->mutex);
    for (;;) {
      const bool laneRunning = state_->busyLanes.contains(lane);
      if (!laneRunning) {
        std::shared_ptr<Job> job = state_->TakeRunnable(&lane);
        if (!job) break;
        // The calling thread runs what no worker has taken yet rather than wait for one.
        state_->running[job->id] = {job, nullptr, state_->clock()};
        lock.unlock();
        job->work();
        lock.lock();
        state_->Returned(job, nullptr);
        continue;
      }
      const double left = until - state_->clock();
      if (left <= 0) {
        finished = false;
        break;
      }
      state_->idle.wait_for(lock, std::chrono::duration<double>(std::min(left, 0.05)));
    }
  }
  if (!finished) Log::Warning("job queue: the jobs of lane " + lane + " did not finish in time");
  std::vector<Finished> done;
  {
    std::lock_guard lock(state_->mutex);
    done.swap(state_->finished);
  }
  for (Finished& f : done)
    if (f.done) f.done(f.end);
  return finished;
}

void JobQueue::ParallelFor(int count, const std::function<void(int)>& fn) {
  if (count <= 0) return;
  struct Shares {
    std::atomic<int> next{0};
    std::mutex mutex;
    std::condition_variable allDone;
    int remaining = 0;
    int count = 0;
    const std::function<void(int)>* fn = nullptr;

    // Claims and runs shares until none is left. A share is only claimed while the caller is
    // still inside ParallelFor, so `fn` is alive whenever it is called.
    void Drain() {
      for (int i; (i = next.fetch_add(1)) < count;) {
        (*fn)(i);
        std::lock_guard lock(mutex);
        if (--remaining == 0) allDone.notify_all();
      }
    }
  };
  auto shares = std::make_shared<Shares>();
  shares->remaining = shares->count = count;
  shares->fn = &fn;
  const int helpers = std::min(workers(), count - 1);
  for (int h = 0; h < helpers; ++h) Submit([shares] { shares->Drain(); }, nullptr);
  shares->Drain();
  std::unique_lock lock(shares->mutex);
  shares->allDone.wait(lock, [&] { return shares->remaining == 0; });
}

}  // namespace engine
