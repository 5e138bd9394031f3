#pragma once

namespace engine {

// Easing curves for tweens. Each maps normalised time 0..1 to progress; Back and Elastic overshoot.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  OutElastic,
  InBounce,
  OutBounce,
};

// Progress at normalised time t (clamped to 0..1). 0 gives 0 and 1 gives 1 for every curve.
float Evaluate(Ease ease, float t);

}  // namespace engine
