#pragma once

#include "engine/ui/graphic.h"

namespace app {

// A graphic that takes the pointer over its whole rectangle and draws nothing: a transparent image
// the size of the screen would still cost the software renderer a blend of every pixel, every frame.
class TouchArea : public engine::Graphic {
 public:
  void Populate(engine::UiMesh&) override {}
};

}  // namespace app
