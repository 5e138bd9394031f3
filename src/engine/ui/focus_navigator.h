#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace engine {

class Button;
class GameObject;
class RectTransform;
class Slider;

// The interface for hands without a pointer: a visible focus on one control at a time, moved with
// the keyboard (and a gamepad, which presses the same keys), pressed with Return or Space.
//
// The controls it reaches are those a tap would reach: active, interactable buttons and sliders
// whose middle no other interface covers, so a window over a screen keeps the focus inside it.
// It hears the keys late in the frame, after every screen that takes keys of its own has taken
// them (the board consumes its arrows and Tab).
//
//   Tab, Shift+Tab     the next / previous control, in reading order (top to bottom, then left
//                      to right)
//   arrows             the nearest control that way; on a slider, left and right move it a step
//   Return, Space      presses the focused button
// The first key shows the focus on the first control; a press of the pointer hides it.
class FocusNavigator : public Component {
 public:
  // The ring drawn around the focused control (an interface object on a canvas of its own, over
  // every other); it is shown and sized by the navigator.
  Ref<RectTransform> ring;

  // The control with the focus, if any.
  GameObject* focused() const;

 protected:
  void LateUpdate() override;

 private:
  struct Control {
    GameObject* object = nullptr;
    Rect screen;
  };
  std::vector<Control> Reachable() const;
  bool Reaches(const GameObject& object, Rect& screen) const;
  void Focus(const Control& control);
  void Hide();
  void Move(Vec2 direction);
  void Step(int direction);
  void Press();

  Ref<GameObject> focused_;
};

}  // namespace engine
