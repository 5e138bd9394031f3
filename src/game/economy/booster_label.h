#pragma once

namespace engine {
class Text;
}  // namespace engine

namespace game {

// The count inside a booster button: the number at scale 1, or a large "+" inviting the player to
// get more once the stock is used up.
class BoosterLabel {
 public:
  static constexpr float SCALE_TEXT_PLUS = 2.5f;

  // Does nothing without a label.
  static void Show(engine::Text* label, int count);
};

}  // namespace game
