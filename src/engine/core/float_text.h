#pragma once

#include <string>
#include <string_view>

namespace engine {

// Floating-point numbers as text, independent of the locale: the shortest text that reads back as
// the same value, and a reader of a whole text ("1.5", "-2e3"; no spaces, no '+'). The desktop's
// library does both with std::to_chars and std::from_chars; emscripten's libc++ 13 has neither
// for floating point, and gets the same results from printf and strtod in the "C" locale.
std::string ShortestText(double value);
std::string ShortestText(float value);
bool ParseFloatingText(std::string_view text, double& value);

// The printf and strtod forms that stand in where the library lacks floating-point charconv;
// public so that the desktop's tests hold them against std::to_chars and std::from_chars.
std::string ShortestTextWithPrintf(double value);
std::string ShortestTextWithPrintf(float value);
bool ParseFloatingTextWithStrtod(std::string_view text, double& value);

}  // namespace engine
