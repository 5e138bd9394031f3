#include "game/shell/timer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {

void Timer::Schedule(engine::Component* host, float delay, Task task) {
  behaviour = engine::Ref<engine::Component>(host);
  if (!host || host->IsDestroyed()) {
    engine::Log::Warning("Timer: no host for a scheduled task; it will not run");
    return;
  }
  // An inactive host refuses the task, as it would stop it at once anyway.
  if (!host->StartTask(DoTask(std::move(task), delay)))
    engine::Log::Warning("Timer: host \"" + host->gameObject().name() +
                         "\" is inactive; the task will not run");
}

engine::Task Timer::DoTask(Task task, float delay) {
  co_await engine::Seconds(delay);
  if (task) task();
}

}  // namespace game
