#pragma once

namespace engine {

class Graphics;

// Something drawn after every camera, on top of the world: the user-interface canvases.
// Overlays register with the Renderer service and draw in ascending order.
class OverlayDrawer {
 public:
  virtual ~OverlayDrawer() = default;
  virtual int overlayOrder() const = 0;
  virtual void DrawOverlay(Graphics& graphics) = 0;
};

}  // namespace engine
