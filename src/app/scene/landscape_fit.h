#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace app {

// Grows a window's panel on a screen wider than high, where the canvas's 1280 units of height would
// leave it a small island: to at least SHARE of the screen's height, as far as the screen holds it
// (a margin kept on every side). On an upright screen the panel keeps its own size. Its layout
// inside is untouched: the panel is scaled as a whole.
class LandscapeFit : public engine::Component {
 public:
  static constexpr float SHARE = 0.6f;
  static constexpr float MARGIN_SHARE = 0.04f;

  // Told the scale each time it changes and each time the panel is shown (the completion window
  // places itself by it).
  std::function<void(float)> onScale;

  // The scale for a panel of `size` canvas units on a screen `width` x `height` pixels.
  static float ScaleFor(engine::Vec2 size, float width, float height);

 protected:
  void OnEnable() override { Apply(true); }
  void Update() override { Apply(false); }

 private:
  void Apply(bool shown);
  float applied_ = 1;
};

}  // namespace app
