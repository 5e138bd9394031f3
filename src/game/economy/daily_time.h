#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::daily_time {

// The moment of a daily claim as stored under "TimeDaily": a signed 64-bit date-time value written
// in decimal. Bit 63 is set (the value is negative: a local time), bit 62 is clear, and bits 0 .. 61
// count the moment in UTC in 100-nanosecond ticks since 0001-01-01 00:00:00.
inline constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
// Ticks from 0001-01-01 to 1970-01-01.
inline constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
// The last tick of 9999-12-31, the largest moment the format holds.
inline constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;

// The stored text of a moment given in seconds since 1970 (UTC).
std::string Encode(double utcSeconds);
// The moment (seconds since 1970, UTC) of a stored text; none when the text is not a decimal
// 64-bit value of the local form with ticks in range.
std::optional<double> Decode(std::string_view text);

// Seconds since 1970 counted on the local clock at the UTC moment `utcSeconds`, by the time zone
// rules of that moment.
double UtcToLocalSeconds(double utcSeconds);

}  // namespace game::daily_time
