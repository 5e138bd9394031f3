#pragma once

#include <functional>

#include "engine/tween/ease.h"

namespace engine {

class GameObject;

enum class TweenState { Running, Finished, Dead };
enum class LoopType { Restart, Yoyo };

// Two moments closer than this count as the same: float durations summed on a 60 fps clock
// (0.4f + 0.6f is a little over 1) must still end on the frame they name.
inline constexpr double TWEEN_TIME_EPSILON = 1e-5;

// What the manager steps: one property tween or a sequence. Handles (Tween, Sequence) point at
// it weakly; the manager or the owning sequence keeps it alive.
class TweenCore {
 public:
  TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;
  virtual ~TweenCore() = default;

  // Moves to `t` seconds after the tween was created (or placed in its sequence), delay included.
  // Dead: a target is gone; nothing was applied.
  virtual TweenState Goto(double t) = 0;
  // Jumps to the end state at once.
  virtual TweenState Finish() = 0;
  // Whether this tween ends when `object` is gone (KillAll of that object stops it).
  virtual bool OwnedBy(const GameObject& object) const = 0;

  bool done() const { return killed || completed; }

  // Runs the completion once; later calls do nothing.
  void Complete() {
    if (done()) return;
    completed = true;
    if (onComplete) onComplete();
  }

  double delay = 0;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  bool killed = false;
  bool completed = false;
  // Inside a Kill(true): a callback asking again must not recurse.
  bool finishing = false;
  // Taken over by a sequence: the manager no longer steps it on its own.
  bool adopted = false;
  // Scene time at creation; top-level tweens run on `now - startTime`.
  double startTime = 0;
};

// A tween of one property from the value it has when the tween begins (after its delay) to a
// target value, on normalised time 0..1 through an easing curve. At its end it assigns the end
// value exactly rather than the curve's last sample.
class PropertyTween : public TweenCore {
 public:
  TweenState Goto(double t) override;
  TweenState Finish() override;

  double duration = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: for ever
  LoopType loopType = LoopType::Restart;

  // Seconds from creation to the end, delay included; infinite for endless loops.
  double Span() const;

 protected:
  virtual bool Alive() const = 0;
  // Reads the start value.
  virtual void Begin() = 0;
  virtual void Apply(float progress) = 0;
  // Assigns the exact end value (the target, or the start value when a yoyo ends going back).
  virtual void ApplyExact(bool atTarget) = 0;

 private:
  bool EndsAtTarget() const { return !(loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0); }
  bool begun_ = false;
};

}  // namespace engine
