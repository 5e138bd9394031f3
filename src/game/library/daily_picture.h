#pragma once

#include <cstddef>
#include <cstdint>

namespace game {

// The picture of the day: one catalogue picture chosen from the local date alone, so every player
// sees the same one on a day, and a restart keeps it.
class DailyPicture {
 public:
  // Days since 1970-01-01 of a moment counted on the local clock (WallClock::NowLocalSeconds).
  static std::int64_t DayOf(double localSeconds);
  // The record of that day among `count` records (catalogue order); count must be above 0.
  static std::size_t IndexFor(std::int64_t day, std::size_t count);
};

}  // namespace game
