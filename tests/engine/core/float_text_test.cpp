// The stand-ins for floating-point charconv (the browser build's library has none) against the
// desktop's std::to_chars and std::from_chars: the same shortest texts, the same refusals.
#include "engine/core/float_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <system_error>

namespace {

std::string ToChars(double value) {
  char text[48];
  auto result = std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminating zero, so the text ends at the returned pointer. The shortest
  // form of a double takes at most 24 characters, well within the buffer.
  return std::string(text, result.ptr);
}

// Needs its own overload: 0.1f is "0.1" as a float, but widened to double it would need many more
// digits to read back exactly.
std::string ToChars(float value) {
  char text[48];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

TEST(FloatText, PrintfGivesTheShortestTextOfToChars) {
  // to_chars picks the shorter of fixed and scientific notation, and fixed on a tie. So 100 stays
  // "100", 0.0001 becomes "1e-04" and 1234e10 becomes "1.234e+13". The list also holds negative
  // zero, the smallest subnormal and the largest double.
  const double cases[] = {0.0,
                          -0.0,
                          1.0,
                          100.0,
                          0.1,
                          1e-7,
                          123456789012.0,
                          1e21,
                          1e22,
                          1.5e-5,
                          0.0001,
                          -2.25,
                          1735948800.125,
                          5e-324,
                          std::numeric_limits<double>::max(),
                          1e100,
                          123.0,
                          1234e10,
                          0.3,
                          2.0 / 3.0};
  for (double value : cases) EXPECT_EQ(engine::ShortestTextWithPrintf(value), ToChars(value)) << value;
  // Seconds since 1970 with fractions, as the store keeps moments, and values of every magnitude.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-30, 30);
  for (int i = 0; i < 2000; ++i) {
    const double value = mantissa(random) * std::pow(10.0, exponent(random));
    // Stops at the first mismatch instead of reporting up to 2000 of them; the fixed seed brings
    // the same value back on the next run.
    ASSERT_EQ(engine::ShortestTextWithPrintf(value), ToChars(value)) << value;
  }
  for (float value : {0.1f, 1.5f, 3.4028235e38f, 1e-20f, 16777216.0f, 0.3f})
    EXPECT_EQ(engine::ShortestTextWithPrintf(value), ToChars(value)) << value;
}

TEST(FloatText, StrtodReadsWhatFromCharsReadsAndRefusesTheRest) {
  // strtod alone would take a leading space, a plus sign and hex, all of which from_chars refuses,
  // so the wrapper has to turn them away itself.
  const char* texts[] = {"1.5", "-2e3", "0",   ".5",   "1e400", "+1",   " 1",  "1 ",   "0x10",
                         "",    "-",    "abc", "1.5x", "inf",   "-inf", "nan", "1e-5", "--1"};
  for (const char* text : texts) {
    double expected = 0, got = 0;
    const std::string_view view(text);
    auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), expected);
    // The whole text must be used up: "1.5x" reads as 1.5 but stops at the x, and "0x10" stops
    // after the 0. "1e400" is refused as out of range.
    const bool accepted = !view.empty() && ec == std::errc() && end == view.data() + view.size();
    EXPECT_EQ(engine::ParseFloatingTextWithStrtod(view, got), accepted) << '"' << text << '"';
    // NaN is unequal even to itself, so for "nan" only the acceptance is compared.
    if (accepted && !std::isnan(expected)) {
      EXPECT_EQ(got, expected) << text;
    }
  }
}

}  // namespace
