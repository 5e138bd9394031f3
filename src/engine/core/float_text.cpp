/*
 * Converts floating-point numbers to their shortest exact text and back. A compile-time switch
 * picks either the standard charconv calls or the printf and strtod forms behind the main
 * functions; the second set is compiled in both cases and can also be called directly. Both
 * readers accept a text only when the whole of it is one number.
 */
#include "engine/core/float_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

// Emscripten's libc++ 13 has no floating-point to_chars or from_chars.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define HUEVILLE_FLOAT_CHARCONV 0
#else
#define HUEVILLE_FLOAT_CHARCONV 1
#endif

namespace engine {
namespace {

// The fewest significant digits that read back as `value`, written as std::to_chars writes its
// shortest form: plain decimals unless the exponent form is shorter.
template <class T>
std::string ShortestFromPrintf(T value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char text[48];
  // 17 significant digits bring back any double, so the last round leaves a text that reads back
  // exactly.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
    // Compared as T, so that 0.1f stops at one digit; compared as a double it would run on to
    // 0.10000000149011612.
    if (static_cast<T>(std::strtod(text, nullptr)) == value) break;
  }
  // text is [-]D[.DDD]e[+-]XX
  std::string s(text);
  const bool negative = s[0] == '-';
  if (negative) s.erase(0, 1);
  const auto e = s.find('e');
  std::string digits = s.substr(0, e);
  // Drops the point: 1.25e+01 leaves the digits 125 and the exponent 1, which the middle case
  // below writes as 12.5.
  if (digits.size() > 1) digits.erase(1, 1);
  const int exponent = std::atoi(s.c_str() + e + 1);
  const int count = static_cast<int>(digits.size());
  std::string plain;
  if (exponent >= count - 1) {
    // A whole number is written out exactly, as to_chars does, not as its digits padded with zeros.
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
    plain = whole;
  } else if (exponent >= 0) {
    plain = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
            digits.substr(static_cast<std::size_t>(exponent + 1));
  } else {
    plain = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  std::string scientific = digits.substr(0, 1);
  if (count > 1) scientific += "." + digits.substr(1);
  char exponentText[16];
  std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  scientific += exponentText;
  // A tie keeps the plain form: 10000 is as long as 1e+04 and stays, while 100000 becomes 1e+05.
  return (negative ? "-" : "") + (scientific.size() < plain.size() ? scientific : plain);
}

template <class T>
std::string Shortest(T value) {
#if HUEVILLE_FLOAT_CHARCONV
  char text[48];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
#else
  return ShortestFromPrintf(value);
#endif
}

}  // namespace

std::string ShortestText(double value) {
  return Shortest(value);
}

std::string ShortestText(float value) {
  return Shortest(value);
}

bool ParseFloatingText(std::string_view text, double& value) {
#if HUEVILLE_FLOAT_CHARCONV
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing text makes this false although value has already been written, so callers may use
  // value only on true.
  return ec == std::errc() && end == text.data() + text.size();
#else
  return ParseFloatingTextWithStrtod(text, value);
#endif
}

std::string ShortestTextWithPrintf(double value) {
  return ShortestFromPrintf(value);
}

std::string ShortestTextWithPrintf(float value) {
  return ShortestFromPrintf(value);
}

bool ParseFloatingTextWithStrtod(std::string_view text, double& value) {
  if (text.empty()) return false;
  // strtod would also take leading spaces, a '+' and hexadecimal, which from_chars refuses.
  const char first = text.front();
  const bool digitOrDot = first == '.' || (first >= '0' && first <= '9');
  if (!digitOrDot && first != '-' && first != 'i' && first != 'n' && first != 'I' && first != 'N')
    return false;
  if (first == '-' && text.size() > 1 && (text[1] == '+' || text[1] == ' ')) return false;
  // The leading 0 of "0x10" passes the first-character check, so hexadecimal is caught here.
  if (text.find_first_of("xX") != std::string_view::npos) return false;
  // strtod needs a terminating zero, which a string_view does not promise.
  std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(copy.c_str(), &end);
  // Refuses leftovers, as in "1.5s", and results out of range, as in "1e999"; value then stays as
  // it was.
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  value = parsed;
  return true;
}

}  // namespace engine
