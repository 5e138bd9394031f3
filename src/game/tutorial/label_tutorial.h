#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace engine {
class Image;
}

namespace game {

// One page marker of the tutorial: the current page's marker is coloured and larger.
class LabelTutorial : public engine::Component {
 public:
  static constexpr float ENABLED_SCALE = 1.2f;

  engine::Color enableColor{1, 1, 1, 1};
  engine::Color disableColor{0.5f, 0.5f, 0.5f, 1};
  engine::Ref<engine::Image> image;

  LabelTutorial() { DisableUpdates(); }

  // Takes the marker's own image.
  void Init();
  void EnableColor();
  void DisableColor();
};

}  // namespace game
