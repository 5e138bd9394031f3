#pragma once

#include <cstdint>

#include "engine/math/vec.h"

namespace engine {

// What the event system tells interface handlers about the pointer (screen pixels, origin top-left).
struct PointerEventData {
  Vec2 position;
  Vec2 delta;  // movement this frame
  Vec2 pressPosition;
  std::int64_t pointerId = -1;
  bool dragging = false;
  float scrollDelta = 0;  // wheel steps, positive away from the user
};

// Handlers that take the pointer only sometimes (a bar that may be display-only) say so; while
// AcceptsPointer is false the event system looks past them as if they handled nothing.
class PointerGate {
 public:
  virtual ~PointerGate() = default;
  virtual bool AcceptsPointer() const = 0;
};

// Handler interfaces, implemented by components of interface objects. The event system looks for
// them on the object the pointer hit and then up its ancestors (see EventSystem).
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEventData& data) = 0;
};

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& data) = 0;
};

class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(const PointerEventData& data) = 0;
};

}  // namespace engine
