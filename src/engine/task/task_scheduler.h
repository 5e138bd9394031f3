#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/task/coroutine.h"
#include "engine/task/task.h"

namespace engine {

class Component;
class Time;
class TaskScheduler;

enum class TaskWait { Running, Seconds, NextFrame, EndOfFrame, Until, Done };

// One started task: its root coroutine, the innermost coroutine now running, and what it waits for.
struct TaskRecord {
  TaskScheduler* scheduler = nullptr;
  TaskId id;
  Component* host = nullptr;
  Task::Handle root;
  std::coroutine_handle<> leaf;
  TaskWait wait = TaskWait::Running;
  double resumeAt = 0;
  std::uint64_t afterFrame = 0;
  std::function<bool()> until;
  bool stopped = false;
};

// Runs the scene's stepped tasks. Tasks resume in the order they were started.
// A stopped task never resumes again; its coroutine frame is freed at the next sweep,
// never while it is running.
class TaskScheduler {
 public:
  explicit TaskScheduler(const Time& time) : time_(time) {}
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;
  ~TaskScheduler();

  TaskId Start(Component& host, Task task);
  void Stop(TaskId id);
  void StopHost(const Component& host);
  bool IsRunning(TaskId id) const;
  std::size_t runningCount() const;

  // Frame step: resumes every task whose Seconds, NextFrame or Until wait is over.
  void ResumeDue();
  // After the frame was drawn: resumes the EndOfFrame waits.
  void ResumeEndOfFrame();
  // Frees the frames of stopped and finished tasks.
  void Sweep();

  const Time& time() const { return time_; }

 private:
  void Resume(TaskRecord& record);
  void MarkStopped(TaskRecord& record);

  const Time& time_;
  std::vector<std::unique_ptr<TaskRecord>> records_;
  // Tasks not stopped yet, by host: a component that goes (thousands a second while effects play)
  // costs a look-up rather than a walk over every task.
  std::unordered_map<const Component*, int> liveByHost_;
  std::uint64_t nextId_ = 1;
  int running_ = 0;  // depth of Resume calls, so nothing is freed under a running task
};

}  // namespace engine
