#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "engine/ui/ui_events.h"

namespace engine {

class ColliderWorld;
class Graphic;
class Input;
class Scene;

// Routes the pointer to the interface first and to the world colliders second. A scene service;
// Install adds it with Input, the collider world, the canvas layout (FramePhase::Late) and its own
// step (FramePhase::Input, right after the input is applied).
//
// Raycast: the interface graphics that take raycasts, canvases by descending sortingOrder, each
// in reverse drawing order; masks and CanvasGroup.blocksRaycasts apply.
//
// A frame, in order:
//   press     the topmost hit is the pressed object's source. The press goes to the nearest object,
//             from the hit up its ancestors, that handles pointer down (else pointer click, else
//             pointer up); that object keeps the press until release. The drag target is the
//             nearest object handling drag. The world colliders get the press only when nothing
//             was hit or the hit graphic has passesPressToWorld.
//   drag      once the pointer is more than dragThreshold from the press position: begin-drag to
//             the drag target (a pressed object that is not the drag target gets its pointer up
//             now), then drag in every frame the pointer moves. A drag cancels the click.
//   release   pointer up to the pressed object; pointer click to it if no drag began and the
//             pointer is still over it (its click handler is the one under the pointer); end-drag.
//   wheel     scroll to the nearest scroll handler of the topmost hit under the wheel position
//             (the wheel also stays readable from Input for the world, e.g. camera zoom).
//   world     ColliderWorld::Dispatch: press (if let through), release, hover.
class EventSystem {
 public:
  // Drag threshold in canvas units (one unit = screen height / 1280 pixels, see Canvas): 10 units is 15
  // pixels on a 1920-pixel-high phone screen and 7.5 on a 960-pixel window, so the same finger travel starts
  // a drag whatever the density.
  static constexpr float DEFAULT_DRAG_THRESHOLD = 10;

  EventSystem(Scene& scene, Input& input, ColliderWorld& world)
      : scene_(scene), input_(input), world_(world) {}
  static EventSystem& Install(Scene& scene);

  void Process();

  void RaycastAll(Vec2 screen, std::vector<Graphic*>& out) const;
  Graphic* Raycast(Vec2 screen) const;
  // A raycast at the current pointer position hits an interface target other than `except`.
  bool IsPointerOverUIObject(const GameObject* except = nullptr) const;

  float dragThreshold = DEFAULT_DRAG_THRESHOLD;
  float DragThresholdPixels() const;

  GameObject* pressedObject() const { return pressed_.get(); }
  GameObject* dragObject() const { return drag_.get(); }
  bool dragging() const { return dragging_; }
  // The last press was taken by the interface and did not reach the world.
  bool pressTakenByInterface() const { return pressTakenByInterface_; }

 private:
  PointerEventData MakeData() const;

  Scene& scene_;
  Input& input_;
  ColliderWorld& world_;
  Ref<GameObject> pressed_;
  Ref<GameObject> drag_;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
  bool pressTakenByInterface_ = false;
  Vec2 pressPosition_;
  mutable std::vector<Graphic*> hits_;
};

}  // namespace engine
