#pragma once

#include <algorithm>

#include "engine/math/vec.h"

namespace engine {

// The size of what the scene is drawn into, in pixels, and the kind of device. A scene service.
class Screen {
 public:
  int width = 1080;
  int height = 1920;
  // Phones: one finger is the pointer and several fingers are counted. Desktop: the mouse is the pointer.
  bool isMobile = false;
  // The screen takes touches (desktop touch screens pinch too).
  bool hasTouch = false;

  // Pixels at each edge that a phone's cut-outs or rounded corners cover; none on a desktop.
  int insetLeft = 0, insetTop = 0, insetRight = 0, insetBottom = 0;

  // The part of the screen free for controls, in pixels from the bottom-left: the whole screen
  // less the insets (never less than nothing).
  Rect safeArea() const {
    const float w = static_cast<float>(std::max(0, width - insetLeft - insetRight));
    const float h = static_cast<float>(std::max(0, height - insetTop - insetBottom));
    return {static_cast<float>(insetLeft), static_cast<float>(insetBottom), w, h};
  }

  float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
  Vec2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
};

}  // namespace engine
