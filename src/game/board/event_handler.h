#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_events.h"

namespace game {

class MainCamera;

// The input catcher: a full-screen transparent interface image behind the board that lets presses
// through to the tiles (passesPressToWorld) and receives the drags and the release of every press
// that starts over it, tiles included. Drags pan the camera; the release ends a painting stroke.
class EventHandler : public engine::Component,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler,
                     public engine::PointerUpHandler,
                     public engine::PointerClickHandler {
 public:
  engine::Ref<MainCamera> mainCam;

  EventHandler() { DisableUpdates(); }

  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  // Nothing: taking clicks keeps the release of every press with the catcher.
  void OnPointerClick(const engine::PointerEventData&) override {}
};

}  // namespace game
