#pragma once

#include <charconv>
#include <concepts>
#include <iterator>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/core/platform.h"

namespace game {

// CUtils: the game's static helper functions, reached from everywhere. Those here are the
// operations on the preference store, the wall clock and random picks; each reads or writes at
// once and none saves: the callers save. Numbers are written with '.' as the decimal separator
// whatever the device's language, so a store reads back the same everywhere. The helpers that
// need more than core are declared and defined in the folder they need: picture files, downloads
// and store links in game/shell/c_utils_pictures.h, scene changes in game/shell/c_utils_scenes.h,
// adverts in game/ads/c_utils_ads.h.
namespace CUtils {

// Separator of every list kept in the store.
inline constexpr char LIST_SPLIT = '|';

// Flags: int 1 for true, 0 for false; true exactly when the stored int is 1.
void SetBool(std::string_view key, bool value);
bool GetBool(std::string_view key, bool defaultValue = false);

// Doubles are stored as text that parses back to the same value; an empty text reads 0.
void SetDouble(std::string_view key, double value);
double GetDouble(std::string_view key, double defaultValue);
inline double GetDouble(std::string_view key) {
  return GetDouble(key, 0);
}
// The shortest text that parses back to exactly `target` ("0.30000000000000004", "1e-300", "-0").
std::string DoubleToString(double target);
// Empty text gives 0; so does text that is no number (with one log line).
double StringToDouble(std::string_view target);

// Seconds since 1970-01-01 00:00:00 on the local clock, with fraction; in days; in milliseconds.
double GetCurrentTime();
inline double GetCurrentTimeInDays() {
  return GetCurrentTime() / 86400.0;
}
inline double GetCurrentTimeInMills() {
  return GetCurrentTime() * 1000.0;
}

// Action times: a moment stored under action + "_time".
void SetActionTime(std::string_view action);
void SetActionTime(std::string_view action, double time);
double GetActionTime(std::string_view action);
// Seconds since the action; 0 when it never happened.
double GetActionDeltaTime(std::string_view action);
// A gate that opens `time` whole seconds after the action last happened. Never happened: open
// when `availableFirstTime`, otherwise the waiting starts now and the gate is shut.
bool IsActionAvailable(std::string_view action, double time, bool availableFirstTime = false);

// A stored count (gold, boosters): the int under `key`, or `defaultValue` when absent. A value
// below 0 (an edited or damaged store) reads as 0, with one log line, and is stored so.
int GetCount(std::string_view key, int defaultValue);
// The same, read from a given store (a component's own scene's).
int GetCount(engine::Prefs* prefs, std::string_view key, int defaultValue);

void SetLikeFbPage(std::string_view id);
bool IsLikedFbPage(std::string_view id);
void SetRateGame();
bool IsGameRated();

// Splits at every `split`, skipping empty pieces. Numbers parse with '.'; a piece that is no
// T is logged and left out.
template <class T>
std::vector<T> BuildListFromString(std::string_view values, char split = LIST_SPLIT);
// The elements' texts joined with `split`, which never ends the result; an absent element
// (null pointer, empty optional) adds nothing but keeps its separator.
template <std::ranges::forward_range R>
std::string BuildStringFromCollection(const R& values, char split = LIST_SPLIT);

// An element at a uniformly drawn index; an empty array gives T{} (with one log line).
template <std::ranges::random_access_range R>
std::ranges::range_value_t<R> GetRandom(const R& array);

namespace detail {
// Text with '.' as decimal separator, surrounding blanks and a leading '+' allowed.
bool TryParseDouble(std::string_view text, double& out);
template <class T>
bool Parse(std::string_view piece, T& out);
template <class E>
void AppendText(std::string& out, const E& element);
}  // namespace detail

template <class T>
bool detail::Parse(std::string_view piece, T& out) {
  if constexpr (std::is_constructible_v<T, std::string_view> && !std::is_arithmetic_v<T>) {
    out = T(piece);
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    double d = 0;
    if (!TryParseDouble(piece, d)) return false;
    out = static_cast<T>(d);
    return true;
  } else {
    static_assert(std::is_integral_v<T>, "lists hold texts or numbers");
    const char* begin = piece.data();
    const char* end = begin + piece.size();
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
  }
}

template <class T>
std::vector<T> BuildListFromString(std::string_view values, char split) {
  std::vector<T> list;
  while (!values.empty()) {
    auto at = values.find(split);
    std::string_view piece = values.substr(0, at);
    if (!piece.empty()) {
      T value{};
      if (detail::Parse(piece, value)) {
        list.push_back(std::move(value));
      } else {
        engine::Log::Warning("CUtils: list piece \"" + std::string(piece) +
                             "\" cannot be read as a list element; left out");
      }
    }
    if (at == std::string_view::npos) break;
    values.remove_prefix(at + 1);
  }
  return list;
}

template <class E>
void detail::AppendText(std::string& out, const E& element) {
  if constexpr (std::is_pointer_v<E>) {
    if (element) AppendText(out, *element);
  } else if constexpr (requires {
                         element.has_value();
                         *element;
                       }) {
    if (element.has_value()) AppendText(out, *element);
  } else if constexpr (std::is_convertible_v<const E&, std::string_view>) {
    out += std::string_view(element);
  } else if constexpr (std::is_same_v<E, char>) {
    out += element;
  } else if constexpr (std::is_floating_point_v<E>) {
    out += DoubleToString(static_cast<double>(element));
  } else {
    static_assert(std::is_integral_v<E>, "collections hold texts or numbers");
    out += std::to_string(element);
  }
}

template <std::ranges::forward_range R>
std::string BuildStringFromCollection(const R& values, char split) {
  std::string result;
  // Emscripten's libc++ 13 lacks std::ranges::distance.
  const auto count = std::distance(std::ranges::begin(values), std::ranges::end(values));
  std::ptrdiff_t i = 0;
  for (const auto& element : values) {
    detail::AppendText(result, element);
    if (i + 1 != count) result += split;
    ++i;
  }
  return result;
}

template <std::ranges::random_access_range R>
std::ranges::range_value_t<R> GetRandom(const R& array) {
  const auto size = std::ranges::end(array) - std::ranges::begin(array);
  if (size <= 0) {
    engine::Log::Error("CUtils: random pick from an empty array");
    return {};
  }
  engine::Random* random = Platform::random();
  if (!random) {
    engine::Log::Error("CUtils: no random source bound; taking the first element");
    return *std::ranges::begin(array);
  }
  const int index = random->Range(0, static_cast<int>(size));
  return *(std::ranges::begin(array) + index);
}

}  // namespace CUtils
}  // namespace game
