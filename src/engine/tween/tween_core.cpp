/*
 * Turns absolute time into eased progress, which the derived tween applies to its property. The
 * start value is read on the first step past the delay, or by Finish if that comes sooner. Both
 * only report Finished; running the completion is left to the caller.
 */
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// A loop count of 0 plays once. Delay 0.2, duration 0.5 and 3 loops give 1.7.
double PropertyTween::Span() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return delay + duration * (loops == 0 ? 1 : loops);
}

TweenState PropertyTween::Goto(double t) {
  if (!Alive()) return TweenState::Dead;
  if (t + TWEEN_TIME_EPSILON < delay) return TweenState::Running;
  if (!begun_) {
    begun_ = true;
    Begin();
  }
  const double active = t - delay;
  if (loops >= 0 && active + TWEEN_TIME_EPSILON >= Span() - delay) {
    ApplyExact(EndsAtTarget());
    if (onUpdate) onUpdate();
    return TweenState::Finished;
  }
  if (duration <= 0) {
    // An endless loop of nothing: it sits at its target.
    ApplyExact(true);
    if (onUpdate) onUpdate();
    return TweenState::Running;
  }
  const double cycles = std::max(0.0, active / duration);
  const double index = std::floor(cycles);
  float progress = static_cast<float>(cycles - index);
  // With duration 0.5 and 0.8 active seconds, cycles is 1.6: loop 1 at progress 0.6, which a yoyo
  // turns into 0.4 before easing.
  if (loopType == LoopType::Yoyo && std::fmod(index, 2.0) == 1.0) progress = 1 - progress;
  Apply(Evaluate(ease, progress));
  if (onUpdate) onUpdate();
  return TweenState::Running;
}

TweenState PropertyTween::Finish() {
  if (!Alive()) return TweenState::Dead;
  // Needed even when jumping to the end, since a yoyo may end on the start value.
  if (!begun_) {
    begun_ = true;
    Begin();
  }
  ApplyExact(EndsAtTarget());
  if (onUpdate) onUpdate();
  return TweenState::Finished;
}

}  // namespace engine
