#pragma once

namespace engine {

// Implemented by components on the same object as a BoxCollider2D to hear the pointer:
//   OnPointerDown  the pointer went down while this collider was the topmost one under it
//   OnPointerOver  every frame while this collider is the topmost one under the pointer
//   OnPointerUp    the press that went down here was released, wherever the pointer is now
// In one frame they come in the order down or up, then over.
class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual void OnPointerDown() {}
  virtual void OnPointerOver() {}
  virtual void OnPointerUp() {}
};

}  // namespace engine
