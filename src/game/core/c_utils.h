#pragma once

#include <charconv>
#include <concepts>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/image/texture.h"
#include "engine/task/task.h"
#include "game/core/platform.h"

namespace game {

// The game's operations on the preference store, the wall clock and random picks. Each reads or
// writes at once and none saves: the callers save. Numbers are written with '.' as the decimal
// separator whatever the device's language, so a store reads back the same everywhere.
class CUtils {
 public:
  // Separator of every list kept in the store.
  static constexpr char LIST_SPLIT = '|';

  // Flags: int 1 for true, 0 for false; true exactly when the stored int is 1.
  static void SetBool(std::string_view key, bool value);
  static bool GetBool(std::string_view key, bool defaultValue = false);

  // Doubles are stored as text that parses back to the same value; an empty text reads 0.
  static void SetDouble(std::string_view key, double value);
  static double GetDouble(std::string_view key, double defaultValue);
  static double GetDouble(std::string_view key) { return GetDouble(key, 0); }
  // The shortest text that parses back to exactly `target` ("0.30000000000000004", "1e-300", "-0").
  static std::string DoubleToString(double target);
  // Empty text gives 0; so does text that is no number (with one log line).
  static double StringToDouble(std::string_view target);

  // Seconds since 1970-01-01 00:00:00 on the local clock, with fraction; in days; in milliseconds.
  static double GetCurrentTime();
  static double GetCurrentTimeInDays() { return GetCurrentTime() / 86400.0; }
  static double GetCurrentTimeInMills() { return GetCurrentTime() * 1000.0; }

  // Action times: a moment stored under action + "_time".
  static void SetActionTime(std::string_view action);
  static void SetActionTime(std::string_view action, double time);
  static double GetActionTime(std::string_view action);
  // Seconds since the action; 0 when it never happened.
  static double GetActionDeltaTime(std::string_view action);
  // A gate that opens `time` whole seconds after the action last happened. Never happened: open
  // when `availableFirstTime`, otherwise the waiting starts now and the gate is shut.
  static bool IsActionAvailable(std::string_view action, double time, bool availableFirstTime = false);

  // A stored count (gold, boosters): the int under `key`, or `defaultValue` when absent. A value
  // below 0 (an edited or damaged store) reads as 0, with one log line, and is stored so.
  static int GetCount(std::string_view key, int defaultValue);
  // The same, read from a given store (a component's own scene's).
  static int GetCount(engine::Prefs* prefs, std::string_view key, int defaultValue);

  static void SetLikeFbPage(std::string_view id);
  static bool IsLikedFbPage(std::string_view id);
  static void SetRateGame();
  static bool IsGameRated();

  // Picture files in the persistent data folder and their downloads (c_utils_pictures.cpp).
  using TextureCallback = std::function<void(std::shared_ptr<engine::Texture>)>;
  // The cache folder (where downloaded pictures are kept) joined with `fileName`; empty when there
  // is no such folder or the name is not a plain file name (it could reach outside the folder).
  static std::string GetLocalPath(std::string_view fileName);
  // Decodes the picture file at `localPath` and hands it to `callback`; false, with no callback,
  // when there is no such file or it is no picture within the picture limits.
  static bool LoadFromLocal(const TextureCallback& callback, const std::string& localPath);
  // The cached file when it reads, else a download that is then cached (a damaged file is moved
  // aside first). No callback at all when neither works. Start it on the caller's component.
  // A download that is no sound picture is not written and sets `*refused` (when given), so the
  // caller can tell it from a network failure worth trying again.
  static engine::Task LoadPicture(std::string url, std::string fileName, TextureCallback callback,
                                  bool* refused = nullptr);
  // Downloads `url` into the file; `result` (may be empty) gets whether it worked.
  static engine::Task CachePicture(std::string url, std::string fileName, std::function<void(bool)> result);
  // A sprite over (0, 0, width, height) of the texture, pivot at the centre, 100 pixels per unit.
  static engine::Sprite CreateSprite(std::shared_ptr<engine::Texture> texture, int width, int height);
  // Renames a damaged picture file to fileName + ".damaged" (replacing an older one), so that it
  // is downloaded again and can still be looked at. False when there was nothing to move.
  static bool MoveAside(const std::string& localPath);
  // The store pages: this app's (GameConfig.androidPackageID) or another app's.
  static void OpenStore();
  static void OpenStore(std::string_view id);
  static void LikeFacebookPage(std::string_view faceID);

  // Scene changes (c_utils_scenes.cpp). The game has one scene, build index 0: loading it again
  // rebuilds it from scratch after the store is saved. With the fader the screen is covered first
  // and the new scene uncovers it.
  static void LoadScene(int sceneIndex, bool useScreenFader);
  static void ReloadScene(bool useScreenFader);

  // Advert helpers, defined in game/ads (c_utils_ads.cpp): core includes nothing above it.
  // The gated interstitial request: nothing while the first-run tutorial is pending, then the
  // "show_ads" gate of GameConfig.adPeriod seconds, then a ready advert (a load starts if not).
  static void ShowInterstitialAd();
  static void ShowBannerAd();
  static void CloseBannerAd();

  // Splits at every `split`, skipping empty pieces. Numbers parse with '.'; a piece that is no
  // T is logged and left out.
  template <class T>
  static std::vector<T> BuildListFromString(std::string_view values, char split = LIST_SPLIT);
  // The elements' texts joined with `split`, which never ends the result; an absent element
  // (null pointer, empty optional) adds nothing but keeps its separator.
  template <std::ranges::forward_range R>
  static std::string BuildStringFromCollection(const R& values, char split = LIST_SPLIT);

  // An element at a uniformly drawn index; an empty array gives T{} (with one log line).
  template <std::ranges::random_access_range R>
  static std::ranges::range_value_t<R> GetRandom(const R& array);

 private:
  // Text with '.' as decimal separator, surrounding blanks and a leading '+' allowed.
  static bool TryParseDouble(std::string_view text, double& out);
  template <class T>
  static bool Parse(std::string_view piece, T& out);
  template <class E>
  static void AppendText(std::string& out, const E& element);
};

template <class T>
bool CUtils::Parse(std::string_view piece, T& out) {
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
std::vector<T> CUtils::BuildListFromString(std::string_view values, char split) {
  std::vector<T> list;
  while (!values.empty()) {
    auto at = values.find(split);
    std::string_view piece = values.substr(0, at);
    if (!piece.empty()) {
      T value{};
      if (Parse(piece, value)) {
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
void CUtils::AppendText(std::string& out, const E& element) {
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
std::string CUtils::BuildStringFromCollection(const R& values, char split) {
  std::string result;
  // Emscripten's libc++ 13 lacks std::ranges::distance.
  const auto count = std::distance(std::ranges::begin(values), std::ranges::end(values));
  std::ptrdiff_t i = 0;
  for (const auto& element : values) {
    AppendText(result, element);
    if (i + 1 != count) result += split;
    ++i;
  }
  return result;
}

template <std::ranges::random_access_range R>
std::ranges::range_value_t<R> CUtils::GetRandom(const R& array) {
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

}  // namespace game
