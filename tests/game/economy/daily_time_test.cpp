#include "game/economy/daily_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace game {
namespace {

TEST(DailyTimeTest, AMomentIsWrittenAsNegativeLocalTicksSince0001AndReadsBack) {
  // 1970-01-01 00:00:00 UTC is 621355968000000000 ticks; bit 63 marks the local form.
  EXPECT_EQ(daily_time::Encode(0), "-8602016068854775808");
  const std::int64_t expected = static_cast<std::int64_t>(
      (std::uint64_t{621355968000000000} + 17'356'123'456ull * 1'000'000) | (std::uint64_t{1} << 63));
  EXPECT_EQ(daily_time::Encode(1'735'612'345.6), std::to_string(expected));

  for (double moment : {0.0, 1'735'612'345.6, 4'102'444'800.25}) {
    auto back = daily_time::Decode(daily_time::Encode(moment));
    ASSERT_TRUE(back) << moment;
    EXPECT_NEAR(*back, moment, 1e-5);
  }
}

TEST(DailyTimeTest, TextsThatAreNotTheLocalFormReadAsNothing) {
  const char* bad[] = {
      "",
      "yesterday",
      "-8602016068854775808 ",       // trailing space
      "638712345678901234",          // no kind bits: an unspecified time
      "5250584011390123456",         // bit 62: a UTC time
      "-1",                          // both kind bits
      "-6067993060854775808",        // ticks past 9999-12-31
      "99999999999999999999999999",  // not a 64-bit value
  };
  for (const char* text : bad) EXPECT_FALSE(daily_time::Decode(text)) << text;
}

}  // namespace
}  // namespace game
