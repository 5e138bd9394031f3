#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class BottomButtons;

// One palette button: the colour of its number, the number, and a bar of the painted share of its
// tiles. Tapping it selects the number. The button's tap is wired to OnClick on the Button of the
// same object (added when missing).
class NumberButton : public engine::Component {
 public:
  // Scene references of the button template. image: the Image of this object when unset.
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Text> numberText;
  engine::Ref<engine::Slider> progressSlider;

  int number = 0;
  engine::Color color{};
  bool isComplete = false;
  engine::Ref<BottomButtons> bottomButtons;
  // The grid cell that holds this button.
  engine::Ref<engine::GameObject> myGrid;
  int valueSlider = 0;

  NumberButton() { DisableUpdates(); }

  // Tints the button and picks a number colour that reads on it (white on dark, black on light).
  void SetColor(engine::Color color, engine::GameObject* grid);
  void OnClick();
  // One more tile of this number painted.
  void ChangeValueSlider();
  // The number is finished: the cell flies off the bar, or is hidden at once.
  void CompletePainting(bool needAnimation);
  // Shows the number and fills the bar from the board's counts, or hides a finished number's
  // cell. Once per button: the bar calls it as it makes the button, so the frame of the load
  // already shows the numbers; Start does it for a button made otherwise.
  void Fill();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  engine::Image* ButtonImage();

  bool filled_ = false;
};

}  // namespace game
