/*
 * Checks that a wall clock's local and UTC readings stay one time zone offset apart, both frozen
 * at a given local time and running. A guard sets the zone of the whole process, so the clock has
 * to be read while its guard is alive.
 */
#include "engine/core/time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets the process time zone for one test and puts the old one back.
class ZoneGuard {
 public:
  explicit ZoneGuard(const char* zone) {
    // The old value is copied because setenv may invalidate the pointer that getenv returned;
    // tzset then makes the C library take up the new zone.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneGuard() {
    // A variable that was not set before is removed again, since an empty TZ is not the same as
    // none.
    if (old_)
      setenv("TZ", old_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST(WallClockTest, AFrozenClockGivesUtcByTheZoneOfItsLocalDate) {
  constexpr double JAN_2024 = 1'704'067'200.5;   // 2024-01-01 00:00:00.5 as a local reading
  constexpr double JUL_2024 = 1'719'792'000.25;  // 2024-07-01 00:00:00.25
  struct Case {
    const char* zone;
    double local;
    double utcMinusLocal;
  } cases[] = {
      {"UTC0", JAN_2024, 0},
      {"XYZ-3", JAN_2024, -3 * 3600.0},                  // three hours east of Greenwich
      {"EST5EDT,M3.2.0,M11.1.0", JAN_2024, 5 * 3600.0},  // winter time
      {"EST5EDT,M3.2.0,M11.1.0", JUL_2024, 4 * 3600.0},  // summer time
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.local));
    ZoneGuard zone(c.zone);
    WallClock clock;
    clock.Freeze(c.local);
    EXPECT_DOUBLE_EQ(clock.NowLocalSeconds(), c.local);
    EXPECT_DOUBLE_EQ(clock.NowUtcSeconds(), c.local + c.utcMinusLocal);
    clock.Advance(3600);
    EXPECT_DOUBLE_EQ(clock.NowLocalSeconds(), c.local + 3600);
    EXPECT_DOUBLE_EQ(clock.NowUtcSeconds(), c.local + 3600 + c.utcMinusLocal);
  }
}

TEST(WallClockTest, ARunningClockKeepsLocalAndUtcOneZoneOffsetApart) {
  ZoneGuard zone("XYZ-3");
  WallClock clock;
  clock.Advance(86400);
  EXPECT_NEAR(clock.NowLocalSeconds() - clock.NowUtcSeconds(), 3 * 3600.0, 1.0);
  double realUtc = static_cast<double>(std::time(nullptr));
  // The clock was moved on by one day; the 2 s leave room for std::time's whole seconds and the
  // time between the readings.
  EXPECT_NEAR(clock.NowUtcSeconds() - realUtc, 86400, 2.0);
}

}  // namespace
}  // namespace engine
