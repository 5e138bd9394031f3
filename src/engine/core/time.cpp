#include "engine/core/time.h"

#include <chrono>
#include <ctime>

namespace engine {

double WallClock::NowUtcSeconds() const {
  using namespace std::chrono;
  double now = duration<double>(system_clock::now().time_since_epoch()).count();
  if (frozen_) return frozenLocal_ + offset_;
  return now + offset_;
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
