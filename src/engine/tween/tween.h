#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/ease.h"
#include "engine/tween/tween_core.h"

namespace engine {

class Sequence;

// Handle to one property tween, made by TweenManager. Setters chain:
//   tweens.MoveLocal(obj, to, 0.3f).SetEase(Ease::OutQuad).OnComplete([] { ... });
// The handle does not keep the tween alive; on a finished or killed tween every call does nothing.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<PropertyTween> core) : core_(core) {}

  Tween& SetEase(Ease ease) {
    if (auto c = core_.lock()) c->ease = ease;
    return *this;
  }
  Tween& SetDelay(float seconds) {
    if (auto c = core_.lock()) c->delay = seconds > 0 ? seconds : 0;
    return *this;
  }
  // count -1 loops for ever (and never completes); a yoyo goes back on every second loop.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart) {
    if (auto c = core_.lock()) {
      c->loops = count < 0 ? -1 : count;
      c->loopType = type;
    }
    return *this;
  }
  // Runs once, after the end value was assigned; never when the tween is killed or its target dies.
  Tween& OnComplete(std::function<void()> callback) {
    if (auto c = core_.lock()) c->onComplete = std::move(callback);
    return *this;
  }
  // Runs after every step that changed the property.
  Tween& OnUpdate(std::function<void()> callback) {
    if (auto c = core_.lock()) c->onUpdate = std::move(callback);
    return *this;
  }

  // Stops the tween. With `complete` it first jumps to its end value and runs its completion.
  void Kill(bool complete = false) { KillCore(core_.lock(), complete); }
  bool IsActive() const {
    auto c = core_.lock();
    return c && !c->done();
  }

  static void KillCore(const std::shared_ptr<TweenCore>& core, bool complete) {
    if (!core || core->done() || core->finishing) return;
    if (complete) {
      core->finishing = true;
      TweenState state = core->Finish();
      core->finishing = false;
      if (state == TweenState::Finished) {
        core->Complete();
        return;
      }
    }
    core->killed = true;
  }

 private:
  friend class Sequence;
  std::weak_ptr<PropertyTween> core_;
};

}  // namespace engine
