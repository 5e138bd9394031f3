/*
 * Creates tweens and sequences for one scene and drives them by elapsed scene time. Factory
 * methods build a core, stamp its start time and queue it in pending_, then return a handle to it.
 * Step moves that queue into active_, sends each core to its own elapsed time and ends it
 * according to the state that comes back. Cores that are adopted or done are skipped by the walk
 * and dropped when it ends.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/tween/tween_kinds.h"

namespace engine {

using namespace tween_kinds;

TweenManager::TweenManager(Scene& scene) : scene_(scene) {
  // Systems are cleared before services, so the step never outlives this manager.
  scene.AddSystem(FramePhase::AfterTasks, [this] { Step(); });
}

TweenManager::~TweenManager() = default;

// Constructing the manager is what registers the step, so returning the existing one keeps a scene
// from stepping its tweens twice a frame.
TweenManager& TweenManager::Of(Scene& scene) {
  if (auto* manager = scene.GetService<TweenManager>()) return *manager;
  return scene.AddService(std::make_unique<TweenManager>(scene));
}

template <class T>
std::shared_ptr<T> TweenManager::Add(std::shared_ptr<T> core, float duration) {
  // A negative or NaN duration fails the comparison and becomes 0.
  core->duration = duration > 0 ? duration : 0;
  // Time runs from creation, not from the first step: a tween made at 2.0 and first stepped at 2.5
  // goes straight to 0.5.
  core->startTime = scene_.time().time();
  pending_.push_back(core);
  return core;
}

Tween TweenManager::Move(GameObject& target, Vec3 worldPosition, float duration) {
  return Tween(
      Add(std::make_shared<TransformTween>(target, TransformProperty::Position, worldPosition), duration));
}

Tween TweenManager::MoveLocal(GameObject& target, Vec3 localPosition, float duration) {
  return Tween(Add(std::make_shared<TransformTween>(target, TransformProperty::LocalPosition, localPosition),
                   duration));
}

Tween TweenManager::Scale(GameObject& target, Vec3 localScale, float duration) {
  return Tween(
      Add(std::make_shared<TransformTween>(target, TransformProperty::LocalScale, localScale), duration));
}

Tween TweenManager::Scale(GameObject& target, float uniformScale, float duration) {
  return Scale(target, Vec3{uniformScale, uniformScale, uniformScale}, duration);
}

Tween TweenManager::Rotate(GameObject& target, float worldDegrees, float duration) {
  // The angle travels in the x component, which lets TransformTween serve vectors and angles
  // alike.
  return Tween(
      Add(std::make_shared<TransformTween>(target, TransformProperty::Rotation, Vec3{worldDegrees, 0, 0}),
          duration));
}

Tween TweenManager::RotateLocal(GameObject& target, float localDegrees, float duration) {
  return Tween(Add(
      std::make_shared<TransformTween>(target, TransformProperty::LocalRotation, Vec3{localDegrees, 0, 0}),
      duration));
}

Tween TweenManager::Fade(GameObject& target, float alpha, float duration) {
  return Tween(Add(std::make_shared<FadeTween>(target, alpha), duration));
}

Tween TweenManager::Float(GameObject& host, float from, float to, float duration,
                          std::function<void(float)> update) {
  return Tween(Add(std::make_shared<FloatTween>(host, from, to, std::move(update)), duration));
}

Tween TweenManager::OrthographicSize(Camera& camera, float size, float duration) {
  return Tween(Add(std::make_shared<CameraSizeTween>(camera, size), duration));
}

// Stamped and queued here and not through Add, as a sequence is given no duration.
Sequence TweenManager::CreateSequence(GameObject* host) {
  auto core = std::make_shared<SequenceCore>(host);
  core->startTime = scene_.time().time();
  pending_.push_back(core);
  return Sequence(core);
}

// Entries stay in the lists until the next Step drops them. Tweens made by a completion are not in
// the copies, so this call leaves them running.
void TweenManager::KillAll(const GameObject& target, bool complete) {
  // Copies: a completion may make new tweens.
  for (auto& list : {active_, pending_})
    for (auto& core : list)
      if (!core->adopted && !core->done() && core->OwnedBy(target)) Tween::KillCore(core, complete);
}

void TweenManager::KillAll(bool complete) {
  for (auto& list : {active_, pending_})
    for (auto& core : list)
      if (!core->adopted) Tween::KillCore(core, complete);
}

// Counts pending_ too, so a new tween shows up before its first step.
std::size_t TweenManager::activeCount() const {
  auto live = [](auto& core) { return !core->adopted && !core->done(); };
  return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), live) +
                                  std::count_if(pending_.begin(), pending_.end(), live));
}

void TweenManager::Step() {
  if (!pending_.empty()) {
    active_.insert(active_.end(), std::make_move_iterator(pending_.begin()),
                   std::make_move_iterator(pending_.end()));
    pending_.clear();
  }
  // One clock reading serves the whole walk, so tweens with equal start times stay in step.
  const double now = scene_.time().time();
  // Nothing is added to active_ during the walk (new tweens go to pending_), so indices hold.
  for (std::size_t i = 0; i < active_.size(); ++i) {
    // This copy keeps the core alive through its callbacks.
    std::shared_ptr<TweenCore> core = active_[i];
    if (core->adopted || core->done()) continue;
    TweenState state = core->Goto(now - core->startTime);
    if (core->done()) continue;  // killed by its own callback
    if (state == TweenState::Dead) {
      // Only the flag is set, without Complete, so a dead core ends without its completion.
      core->killed = true;
    } else if (state == TweenState::Finished) {
      core->Complete();
    }
  }
  // Erasing waits until the walk is over, because removing entries earlier would shift the
  // indices.
  std::erase_if(active_, [](auto& core) { return core->adopted || core->done(); });
}

}  // namespace engine
