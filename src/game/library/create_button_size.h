#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

// Keeps the create tab's "+" card the size of the thumbnails, which follow the screen's width.
class CreateButtonSize : public engine::Component {
 public:
  // As a library thumbnail: the picture's side is min(0.9 x the grid's column width, 330), framed by
  // a border of 14, hanging from the cell's top.
  static constexpr float MAX_SIDE = 330;
  static constexpr float BORDER = 14;

  engine::Ref<engine::RectTransform> card;

 protected:
  void Update() override;

 private:
  float applied_ = -1;
};

}  // namespace game
