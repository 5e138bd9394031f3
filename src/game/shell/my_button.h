#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_event.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

// A button of the game that plays the click sound. It binds the Button on its own object when it
// starts; subclasses extend Start and OnButtonClick.
class MyButton : public engine::Component {
 public:
  engine::Ref<engine::Button> button;

  MyButton() { DisableUpdates(); }

  virtual void OnButtonClick();

 protected:
  void Start() override;

 private:
  engine::UiEvent<>::Id clickId_ = 0;
};

}  // namespace game
