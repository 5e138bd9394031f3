#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/task/task.h"

namespace game {

// Runs a callback once after a delay of game time, as a stepped task of a host component: the
// callback never runs if the host's object is deactivated or destroyed before then. A delay of
// 0 still waits for a later frame.
class Timer {
 public:
  using Task = std::function<void()>;

  static void Schedule(engine::Component* host, float delay, Task task);
  // The task Schedule starts: waits `delay` seconds, then calls `task` once.
  static engine::Task DoTask(Task task, float delay);

  // The host of the task scheduled last.
  static inline engine::Ref<engine::Component> behaviour;
};

}  // namespace game
