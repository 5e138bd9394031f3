#pragma once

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

  float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
  Vec2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
};

}  // namespace engine
