/*
 * Translates SDL controller events into key events on Input, so the pad's input goes through the
 * same queue as the keyboard's. Buttons map one to one through KeyFor, except the left shoulder,
 * which becomes a key combination. Triggers are axes rather than buttons, so the last pulled state
 * of each pad is kept to turn a stream of positions into single presses.
 */
#include "engine/input/gamepad_keys.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace engine {

namespace {

// A trigger pulled past half its travel counts as one press.
constexpr Sint16 TRIGGER_PRESS = 16384;

SDL_Keycode KeyFor(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return SDLK_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return SDLK_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return SDLK_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return SDLK_RIGHT;
    case SDL_CONTROLLER_BUTTON_A:
      return SDLK_SPACE;
    case SDL_CONTROLLER_BUTTON_B:
      return SDLK_ESCAPE;
    case SDL_CONTROLLER_BUTTON_START:
      return SDLK_RETURN;
    case SDL_CONTROLLER_BUTTON_X:
      return SDLK_b;
    case SDL_CONTROLLER_BUTTON_Y:
      return SDLK_h;
    case SDL_CONTROLLER_BUTTON_BACK:
      return SDLK_m;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return SDLK_0;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return SDLK_TAB;
    default:
      return SDLK_UNKNOWN;
  }
}

}  // namespace

// Creates the entry on first use. The reference points into a vector, so it holds only until an
// entry is added or erased.
GamepadKeys::Triggers& GamepadKeys::TriggersOf(SDL_JoystickID id) {
  auto it = std::find_if(triggers_.begin(), triggers_.end(), [id](const Triggers& t) { return t.id == id; });
  if (it != triggers_.end()) return *it;
  return triggers_.emplace_back(Triggers{id, false, false});
}

bool GamepadKeys::Handle(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // For an added device SDL passes a device index here, while the removed, button and axis
      // events carry the instance id. Hence the id is looked up below and stored with the pad.
      SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
      if (!controller) {
        Log::Info(std::string("Gamepad: cannot open: ") + SDL_GetError());
        return true;
      }
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      // SDL counts the opens of a controller, so closing here gives back only this extra one and
      // the stored pad stays open.
      if (std::any_of(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; })) {
        SDL_GameControllerClose(controller);
        return true;
      }
      const char* name = SDL_GameControllerName(controller);
      Log::Info(std::string("Gamepad: ") + (name ? name : "a gamepad") + " connected");
      pads_.push_back({std::unique_ptr<SDL_GameController, Closer>(controller), id});
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      // Erasing the pad closes its controller through Closer.
      std::erase_if(pads_, [&](const Pad& p) { return p.id == e.cdevice.which; });
      std::erase_if(triggers_, [&](const Triggers& t) { return t.id == e.cdevice.which; });
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const SDL_Keycode key = KeyFor(e.cbutton.button);
      // An unmapped button is still a controller event, so it counts as handled.
      if (key == SDLK_UNKNOWN) return true;
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER) {
        // Back through the palette: Tab with Shift held for that one press.
        if (down) {
          input.InjectKeyDown(SDLK_LSHIFT);
          input.InjectKey(SDLK_TAB);
          input.InjectKeyUp(SDLK_LSHIFT);
        }
        // The release does nothing, since Shift was already let go as part of the press.
        return true;
      }
      if (down)
        input.InjectKeyDown(key);
      else
        input.InjectKeyUp(key);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      Triggers& t = TriggersOf(e.caxis.which);
      // With values 20000, 25000, 10000, 20000 the key is pressed at the first and the last: 25000
      // changes nothing and 10000 arms the trigger again. Stick axes match neither branch below.
      const bool pulled = e.caxis.value > TRIGGER_PRESS;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT && pulled != t.left) {
        t.left = pulled;
        if (pulled) input.InjectKey(SDLK_MINUS);
      } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT && pulled != t.right) {
        t.right = pulled;
        if (pulled) input.InjectKey(SDLK_PLUS);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
