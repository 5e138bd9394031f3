#pragma once

#include "engine/core/component.h"

namespace engine {

// Clips the object's children to its rectangle (its screen bounding box), in drawing and in
// raycasts: a point outside the mask hits none of them.
class Mask : public Component {
 public:
  Mask() { DisableUpdates(); }

  // Draw the mask object's own graphic too (off: it only clips).
  bool showMaskGraphic = true;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace engine
