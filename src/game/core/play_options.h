#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class Prefs;
class Scene;
}  // namespace engine

namespace game {

// The options for hands and eyes, read from the store once and written through here, so every
// part that follows one sees a change in the same frame (version() grows at each change).
//   largeNumbers   tile numbers show at a wider zoom and larger
//   highContrast   darker numbers and tile outlines; the selected number's tiles carry a mark
//   reducedMotion  no camera glides, confetti, bursts or flying coins: states change at once
//   textSize       the interface's texts drawn this much larger (engine::TextSettings)
// A scene service (PlayOptions::Of).
class PlayOptions {
 public:
  static constexpr float TEXT_SIZE_MIN = 0.85f;
  static constexpr float TEXT_SIZE_MAX = 1.3f;

  explicit PlayOptions(engine::Scene& scene);
  static PlayOptions& Of(engine::Scene& scene);

  bool largeNumbers() const { return largeNumbers_; }
  bool highContrast() const { return highContrast_; }
  bool reducedMotion() const { return reducedMotion_; }
  float textSize() const { return textSize_; }
  std::uint64_t version() const { return version_; }

  // Each stores the option and saves the store at once, as the settings toggles do.
  void SetLargeNumbers(bool on);
  void SetHighContrast(bool on);
  void SetReducedMotion(bool on);
  void SetTextSize(float size);

 private:
  void Store(std::string_view key, int value);

  engine::Scene& scene_;
  bool largeNumbers_ = false, highContrast_ = false, reducedMotion_ = false;
  float textSize_ = 1;
  std::uint64_t version_ = 0;
};

}  // namespace game
