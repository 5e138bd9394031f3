#pragma once

#include <cstdint>

namespace engine {

// The scene's one game clock. Read once per frame; advanced only by the scene.
class Time {
 public:
  double time() const { return time_; }
  float deltaTime() const { return static_cast<float>(deltaTime_); }
  std::uint64_t frameCount() const { return frameCount_; }

  // With a fixed step every frame lasts exactly `step` and game time is frameCount * step,
  // so headless runs never drift.
  void SetFixedStep(double step) { fixedStep_ = step; }
  double fixedStep() const { return fixedStep_; }

  void Advance(double dt) {
    ++frameCount_;
    if (fixedStep_ > 0) {
      deltaTime_ = fixedStep_;
      time_ = static_cast<double>(frameCount_) * fixedStep_;
    } else {
      deltaTime_ = dt;
      time_ += dt;
    }
  }

 private:
  double time_ = 0;
  double deltaTime_ = 0;
  double fixedStep_ = 0;
  std::uint64_t frameCount_ = 0;
};

// Dates and "seconds since 1970 on the local clock". Tests and scripts move it forward.
class WallClock {
 public:
  // Seconds since 1970-01-01 00:00:00 counted on the local clock (local date and time, no UTC conversion).
  double NowLocalSeconds() const;
  // Seconds since 1970 in UTC, for time stamps.
  double NowUtcSeconds() const;

  void Advance(double seconds) { offset_ += seconds; }
  // Freezes the clock at this local time (seconds since 1970), for deterministic tests.
  void Freeze(double localSeconds) {
    frozen_ = true;
    frozenLocal_ = localSeconds;
  }

 private:
  double offset_ = 0;
  bool frozen_ = false;
  double frozenLocal_ = 0;
};

}  // namespace engine
