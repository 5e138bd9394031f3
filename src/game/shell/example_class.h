#pragma once

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace game {

// ExampleClass: a mesh painter (the name is the design's).
// Paints every vertex of the mesh on its object in one colour when it starts.
class ExampleClass : public engine::Component {
 public:
  // Scene data.
  engine::Color color = engine::Color::White();

  ExampleClass() { DisableUpdates(); }

 protected:
  void Start() override;
};

}  // namespace game
