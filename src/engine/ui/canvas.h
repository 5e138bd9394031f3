#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/math/affine.h"
#include "engine/math/vec.h"
#include "engine/render/overlay.h"

namespace engine {

class Graphic;
class RectTransform;

// A screen-space interface root, drawn after every camera in ascending sortingOrder.
// Its units: on a screen of 9:16 or wider the canvas is REFERENCE_HEIGHT units high, so one canvas
// unit is screen height / 1280 pixels and the canvas is screen width / screen height * 1280 units
// wide. A screen narrower than 9:16 (a tall phone) keeps MIN_WIDTH units of width and grows in
// height instead, so a layout made for 720 units of width never runs off the sides.
// Canvas space has its origin at the bottom-left of the screen and y up.
//
// Layout runs every frame in FramePhase::Late (installed by EventSystem::Install) or at once with
// ForceUpdate: top-down, each rectangle from its parent's; a rectangle whose inputs did not change
// writes nothing. A canvas below another canvas draws, lays out and takes raycasts on its own.
class Canvas : public Component, public OverlayDrawer {
 public:
  static constexpr float REFERENCE_HEIGHT = 1280;
  static constexpr float MIN_WIDTH = 720;

  // The canvas size in units for a screen of this many pixels (see above).
  static Vec2 SizeFor(Vec2 screenPixels);

  Canvas() { DisableUpdates(); }

  int sortingOrder = 0;

  // Canvas size in canvas units and the size of one unit in pixels, for the current screen.
  Vec2 size() const;
  float unitPixels() const;
  // The screen in pixels, as a rectangle with origin top-left.
  Rect ScreenBounds() const;
  // Maps canvas space to screen pixels, and the world (the scene transforms) to canvas space.
  Affine CanvasToScreen() const;
  Affine WorldToCanvas() const;

  void ForceUpdate();
  RectTransform& rectTransform() const { return *rectTransform_; }

  // Interface graphics under a screen point that take raycasts, topmost first.
  void Raycast(Vec2 screen, std::vector<Graphic*>& out) const;
  // Registration order among the enabled canvases: later ones are on top of equal sortingOrder.
  unsigned long enableOrder() const { return enableOrder_; }

  int overlayOrder() const override { return sortingOrder; }
  void DrawOverlay(Graphics& graphics) override;

 protected:
  void OnDestroy() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 ScreenPixels() const;
  void AttachToRenderer(bool attach);

  RectTransform* rectTransform_ = nullptr;
  unsigned long enableOrder_ = 0;
  bool attachedToRenderer_ = false;
};

}  // namespace engine
