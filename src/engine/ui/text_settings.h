#pragma once

#include <cstdint>

namespace engine {

class Scene;

// Settings every interface text of a scene follows: the player's text size. A scene service.
class TextSettings {
 public:
  static constexpr float MIN_SCALE = 0.85f;
  static constexpr float MAX_SCALE = 1.3f;

  static TextSettings& Of(Scene& scene);

  // Interface texts are drawn this much larger (then fitted to their boxes); clamped to the range.
  void SetScale(float scale);
  float scale() const { return scale_; }
  // Grows by one at every change.
  std::uint64_t version() const { return version_; }

 private:
  float scale_ = 1;
  std::uint64_t version_ = 0;
};

}  // namespace engine
