#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/sequence_core.h"
#include "engine/tween/tween.h"

namespace engine {

// Handle to a sequence made by TweenManager::CreateSequence:
//   tweens.CreateSequence().AppendInterval(0.4f).Append(tweens.Fade(panel, 0, 0.3f))
//                          .AppendCallback([] { ... }).OnComplete([] { ... });
// A tween placed in a sequence is run by it from then on, timed from its place in the timeline.
class Sequence {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<SequenceCore> core) : core_(core) {}

  Sequence& Append(const Tween& tween) {
    if (auto c = core_.lock()) c->Append(tween.core_.lock());
    return *this;
  }
  // Runs with the item placed just before.
  Sequence& Join(const Tween& tween) {
    if (auto c = core_.lock()) c->Join(tween.core_.lock());
    return *this;
  }
  Sequence& Insert(float at, const Tween& tween) {
    if (auto c = core_.lock()) c->Insert(at, tween.core_.lock());
    return *this;
  }
  Sequence& AppendInterval(float seconds) {
    if (auto c = core_.lock()) c->AppendInterval(seconds);
    return *this;
  }
  Sequence& AppendCallback(std::function<void()> callback) {
    if (auto c = core_.lock()) c->AppendCallback(std::move(callback));
    return *this;
  }
  Sequence& InsertCallback(float at, std::function<void()> callback) {
    if (auto c = core_.lock()) c->InsertCallback(at, std::move(callback));
    return *this;
  }
  Sequence& SetDelay(float seconds) {
    if (auto c = core_.lock()) c->delay = seconds > 0 ? seconds : 0;
    return *this;
  }
  Sequence& OnComplete(std::function<void()> callback) {
    if (auto c = core_.lock()) c->onComplete = std::move(callback);
    return *this;
  }

  // With `complete` every remaining tween jumps to its end and every remaining callback runs.
  void Kill(bool complete = false) { Tween::KillCore(core_.lock(), complete); }
  bool IsActive() const {
    auto c = core_.lock();
    return c && !c->done();
  }
  float duration() const {
    auto c = core_.lock();
    return c ? static_cast<float>(c->duration()) : 0.0f;
  }

 private:
  std::weak_ptr<SequenceCore> core_;
};

}  // namespace engine
