#include "game/library/daily_picture.h"

#include <cmath>

namespace game {

std::int64_t DailyPicture::DayOf(double localSeconds) {
  return static_cast<std::int64_t>(std::floor(localSeconds / 86400.0));
}

std::size_t DailyPicture::IndexFor(std::int64_t day, std::size_t count) {
  // A mixing hash of the day (splitmix64's finaliser): neighbouring days land far apart, so the
  // pictures do not walk through the catalogue in order.
  auto z = static_cast<std::uint64_t>(day) + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<std::size_t>(z % count);
}

}  // namespace game
