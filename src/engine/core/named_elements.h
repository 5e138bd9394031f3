#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/vec.h"

namespace engine {

// Implemented by a component whose object stands for many small parts that are not objects of
// their own (the tiles of a board): scripts and tools address them by name as if they were
// children of that object, listed before its real children.
class NamedElements {
 public:
  struct Element {
    std::string name;
    // Its own switch; it is active when the owning object is active too.
    bool activeSelf = false;
    // Where it stands, in the owner's local space.
    Vec3 localPosition;
    // What the pointer presses, in the element's own space: the owner's moved to localPosition
    // (none: it cannot be pressed).
    std::optional<Rect> localRect;
    std::optional<std::string> text;
  };

  virtual ~NamedElements() = default;
  virtual int ElementCount() const = 0;
  virtual Element ElementAt(int index) const = 0;
  // The index of the element of that name, or -1.
  virtual int FindElement(std::string_view name) const = 0;
  // The element the pointer at this point of the owner's local space reaches, or -1.
  virtual int ElementUnder(Vec2 local) const = 0;
};

}  // namespace engine
