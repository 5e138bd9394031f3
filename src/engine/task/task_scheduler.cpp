/*
 * Keeps a record for each started task and resumes its innermost coroutine when its wait is over.
 * Start runs a task to its first wait, ResumeDue and ResumeEndOfFrame carry it on, and Resume
 * marks it stopped once its root has finished. Stopping only sets a flag; records and coroutine
 * frames stay until Sweep runs with no task on the stack.
 */
#include "engine/task/task_scheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

TaskScheduler::~TaskScheduler() {
  for (auto& r : records_)
    if (r->root) r->root.destroy();
}

TaskId TaskScheduler::Start(Component& host, Task task) {
  Task::Handle root = task.release();
  if (!root) return {};
  auto record = std::make_unique<TaskRecord>();
  record->scheduler = this;
  record->id = TaskId{nextId_++};
  record->host = &host;
  record->root = root;
  record->leaf = root;
  root.promise().record = record.get();
  // The record lives on the heap, so this reference holds even if the task starts others and the
  // vector reallocates.
  TaskRecord& r = *record;
  records_.push_back(std::move(record));
  ++liveByHost_[&host];
  // Runs at once up to its first wait, like any call.
  Resume(r);
  return r.id;
}

void TaskScheduler::Resume(TaskRecord& record) {
  // The next wait overwrites Running, so Done after resume() means the root has ended.
  record.wait = TaskWait::Running;
  record.until = nullptr;
  ++running_;
  record.leaf.resume();
  --running_;
  if (record.wait == TaskWait::Done) {
    if (record.root.promise().error) {
      try {
        std::rethrow_exception(record.root.promise().error);
      } catch (const std::exception& e) {
        Log::Error(std::string("task ended by an exception: ") + e.what());
      } catch (...) {
        Log::Error("task ended by an exception");
      }
    }
    MarkStopped(record);
  }
}

void TaskScheduler::MarkStopped(TaskRecord& record) {
  // A task that stops itself and then finishes comes here twice; its host must be counted down
  // only once.
  if (record.stopped) return;
  record.stopped = true;
  if (auto it = liveByHost_.find(record.host); it != liveByHost_.end() && --it->second <= 0)
    liveByHost_.erase(it);
}

void TaskScheduler::Stop(TaskId id) {
  for (auto& r : records_)
    if (r->id == id) MarkStopped(*r);
}

void TaskScheduler::StopHost(const Component& host) {
  if (!liveByHost_.contains(&host)) return;
  for (auto& r : records_)
    if (r->host == &host) MarkStopped(*r);
}

bool TaskScheduler::IsRunning(TaskId id) const {
  for (auto& r : records_)
    if (r->id == id) return !r->stopped;
  return false;
}

std::size_t TaskScheduler::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(records_.begin(), records_.end(), [](auto& r) { return !r->stopped; }));
}

void TaskScheduler::ResumeDue() {
  const std::uint64_t frame = time_.frameCount();
  const double now = time_.time();
  // Tasks started while this runs have already run up to their first wait; they are not due yet.
  const std::size_t count = records_.size();
  // Indexing survives growth of the vector when a resumed task starts another.
  for (std::size_t i = 0; i < count; ++i) {
    TaskRecord& r = *records_[i];
    if (r.stopped) continue;
    bool due = false;
    switch (r.wait) {
      case TaskWait::Seconds:
        // Seconds(0.5) begun at time 2.0 in frame 100 has resumeAt 2.5 and goes on in the first
        // later frame whose time reaches that.
        due = frame > r.afterFrame && now >= r.resumeAt;
        break;
      case TaskWait::NextFrame:
        due = frame > r.afterFrame;
        break;
      case TaskWait::Until:
        due = frame > r.afterFrame && r.until && r.until();
        break;
      default:
        break;
    }
    // The until condition may itself have stopped this task, so the flag is checked again.
    if (due && !r.stopped) Resume(r);
  }
}

void TaskScheduler::ResumeEndOfFrame() {
  const std::size_t count = records_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TaskRecord& r = *records_[i];
    if (!r.stopped && r.wait == TaskWait::EndOfFrame) Resume(r);
  }
}

void TaskScheduler::Sweep() {
  if (running_ > 0) return;
  // Destroying a frame may run destructors that stop other tasks: collect first, then free.
  std::vector<Task::Handle> dead;
  auto it = std::remove_if(records_.begin(), records_.end(), [&](auto& r) {
    if (!r->stopped) return false;
    // The handle is saved now because remove_if may free this record by moving a later one over
    // it.
    dead.push_back(r->root);
    return true;
  });
  std::vector<std::unique_ptr<TaskRecord>> removed(std::make_move_iterator(it),
                                                   std::make_move_iterator(records_.end()));
  records_.erase(it, records_.end());
  // Destroying a root also destroys the child tasks held in its frame, so roots alone are
  // collected.
  for (auto h : dead) h.destroy();
}

}  // namespace engine
