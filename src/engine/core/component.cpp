#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/task/task.h"

namespace engine {

Transform& Component::transform() const {
  return owner_->transform();
}
Scene& Component::scene() const {
  return owner_->scene();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  scene().RefreshComponentState(*this);
}

TaskId Component::StartTask(Task task) {
  // A task is never started on a host that cannot run it: it would stop at once anyway.
  if (destroyed_ || !owner_ || !owner_->activeInHierarchy()) return {};
  return scene().tasks().Start(*this, std::move(task));
}

void Component::StopTask(TaskId id) {
  scene().tasks().Stop(id);
}
void Component::StopAllTasks() {
  scene().tasks().StopHost(*this);
}

}  // namespace engine
