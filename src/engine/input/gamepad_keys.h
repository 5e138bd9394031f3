#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

namespace engine {

class Input;

// Gamepads through SDL's game controller API, played as the keyboard is: each button presses the
// key that does the same thing, so every screen that hears keys hears the pad too.
//
//   D-pad             arrows                 A                   Space (held: a stroke)
//   B                 Escape (the back key)  Start               Return
//   X                 B (the bucket)         Y                   H (the help)
//   Back              M (the bomb)           right stick click   0 (fit the picture)
//   left shoulder     Shift+Tab              right shoulder      Tab
//   left trigger      - (zoom out)           right trigger       + (zoom in)
class GamepadKeys {
 public:
  // Controller events (added, removed, buttons, trigger axes) become key events on `input`; true
  // when the event was one of them.
  bool Handle(const SDL_Event& event, Input& input);

 private:
  struct Closer {
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
  };
  struct Pad {
    std::unique_ptr<SDL_GameController, Closer> controller;
    SDL_JoystickID id = -1;
  };
  // Whether each pad's triggers are pulled, so that one pull presses once.
  struct Triggers {
    SDL_JoystickID id = -1;
    bool left = false, right = false;
  };
  Triggers& TriggersOf(SDL_JoystickID id);

  std::vector<Pad> pads_;
  std::vector<Triggers> triggers_;
};

}  // namespace engine
