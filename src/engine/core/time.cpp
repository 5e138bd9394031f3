#include "engine/core/time.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

namespace {

// The UTC moment at which the local clock shows `localSeconds` (seconds since 1970 read as a local
// date and time), by the time zone rules of that date.
double LocalToUtc(double localSeconds) {
  double whole = std::floor(localSeconds);
  std::time_t t = static_cast<std::time_t>(whole);
  std::tm broken{};
  gmtime_r(&t, &broken);
  broken.tm_isdst = -1;
  return static_cast<double>(std::mktime(&broken)) + (localSeconds - whole);
}

}  // namespace

double WallClock::NowUtcSeconds() const {
  if (frozen_) return LocalToUtc(frozenLocal_ + offset_);
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count() + offset_;
}

double WallClock::NowLocalSeconds() const {
  if (frozen_) return frozenLocal_ + offset_;
  using namespace std::chrono;
  double now = duration<double>(system_clock::now().time_since_epoch()).count();
  std::time_t t = static_cast<std::time_t>(now);
  std::tm local{};
  localtime_r(&t, &local);
  return now + static_cast<double>(local.tm_gmtoff) + offset_;
}

}  // namespace engine
