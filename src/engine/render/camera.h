#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/affine.h"
#include "engine/math/vec.h"

namespace engine {

// An orthographic camera looking along +z (it sits at z = -10 by convention). The orthographic
// size is half the view height in world units. Cameras draw in ascending depth, each drawing the
// objects whose layer is in its culling mask.
class Camera : public Component {
 public:
  float orthographicSize = 5;
  int depth = 0;
  std::uint32_t cullingMask = 0xFFFFFFFFu;
  bool clearBackground = false;
  Color backgroundColor{0, 0, 0, 1};
  // Part of the screen it draws into, normalised (0..1, origin bottom-left).
  Rect viewport{0, 0, 1, 1};

  Camera() { DisableUpdates(); }

  // Width over height of the camera's part of the screen.
  float aspect() const;
  // Screen pixels (origin top-left, y down) to world (z = 0 plane) and back.
  Vec2 ScreenToWorld(Vec2 screenPixels) const;
  Vec2 WorldToScreen(Vec3 world) const;
  // Pixels per world unit on screen.
  float PixelsPerUnit() const;
  // The world rectangle in view.
  Rect WorldViewRect() const;
  // The camera's rectangle on screen in pixels (origin top-left).
  Rect ScreenPixelRect() const;
  // World (y up) to screen pixels (y down): the map behind WorldToScreen, for drawing in bulk.
  Affine WorldToScreenMatrix() const;
  // The size of the whole screen the viewport is a part of (the Screen service, else 1080 x 1920).
  Vec2 ScreenSize() const;

 protected:
  // Cameras join the Renderer while enabled.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
