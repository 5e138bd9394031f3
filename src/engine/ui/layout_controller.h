#pragma once

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace engine {

class RectTransform;

// A component that places the children of its object. Layout calls it after the object's own
// rectangle is known and before the children's rectangles are computed.
class LayoutController : public Component {
 public:
  virtual void ApplyLayout(RectTransform& self) = 0;
  // The size the layout would like for its current children.
  virtual Vec2 PreferredSize(const RectTransform& self) const = 0;
};

}  // namespace engine
