/*
 * Converts the moment of a claim between seconds since 1970 and the stored decimal text, and
 * shifts UTC seconds to the local clock. Encode clamps and tags the tick count; Decode accepts
 * only text with that tag and a count in range. The functions share no state.
 */
#include "game/economy/daily_time.h"

#include <charconv>
#include <cmath>
#include <ctime>

namespace game::daily_time {
namespace {

constexpr std::uint64_t LOCAL_KIND = std::uint64_t{1} << 63;
constexpr std::uint64_t KIND_MASK = std::uint64_t{3} << 62;
constexpr std::uint64_t TICKS_MASK = ~KIND_MASK;

}  // namespace

std::string Encode(double utcSeconds) {
  // Whole ticks since 1970 first: added to the epoch as a double they would lose microseconds.
  constexpr double MAX_SINCE_EPOCH = static_cast<double>(MAX_TICKS - UNIX_EPOCH_TICKS);
  double sinceEpoch = std::round(utcSeconds * static_cast<double>(TICKS_PER_SECOND));
  // Written as a negated comparison so that NaN also ends at the lower bound, which is tick 0.
  if (!(sinceEpoch >= -static_cast<double>(UNIX_EPOCH_TICKS)))
    sinceEpoch = -static_cast<double>(UNIX_EPOCH_TICKS);
  if (sinceEpoch > MAX_SINCE_EPOCH) sinceEpoch = MAX_SINCE_EPOCH;
  const auto ticks = static_cast<std::uint64_t>(static_cast<std::int64_t>(sinceEpoch) + UNIX_EPOCH_TICKS);
  // Bit 63 makes the number negative: second 0 gives 621355968000000000 ticks and the text
  // "-8602016068854775808".
  return std::to_string(static_cast<std::int64_t>(ticks | LOCAL_KIND));
}

std::optional<double> Decode(std::string_view text) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text, so an empty string or trailing characters are refused.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  const auto bits = static_cast<std::uint64_t>(value);
  // The top two bits must be exactly 10, which refuses every non-negative value.
  if ((bits & KIND_MASK) != LOCAL_KIND) return std::nullopt;
  const auto ticks = static_cast<std::int64_t>(bits & TICKS_MASK);
  if (ticks > MAX_TICKS) return std::nullopt;
  return static_cast<double>(ticks - UNIX_EPOCH_TICKS) / static_cast<double>(TICKS_PER_SECOND);
}

double UtcToLocalSeconds(double utcSeconds) {
  double whole = std::floor(utcSeconds);
  // Far outside time_t's dates the offset is taken as none.
  if (!(whole > -1e17 && whole < 1e17)) return utcSeconds;
  std::time_t t = static_cast<std::time_t>(whole);
  std::tm local{};
  if (!localtime_r(&t, &local)) return utcSeconds;
  // tm_gmtoff is the offset east of UTC in seconds with daylight saving included: 3600 for a zone
  // one hour ahead.
  return utcSeconds + static_cast<double>(local.tm_gmtoff);
}

}  // namespace game::daily_time
