/*
 * Turns script lines into input for the running scene: pointer, touch, wheel, keys, gamepad and
 * typed text. A command works in two stages. Its parse function checks the arguments and returns
 * either null with an error text, or a step that holds the parsed values by copy. The step runs
 * later against the scene: it checks what depends on the moment, such as whether a point is on
 * screen or an object can be found, then injects, and returns nothing on success or the reason for
 * a failure. Gestures that take time, drag and pinch, step a frame after each move, while single
 * events are followed by one Settle.
 */
#include <SDL.h>

#include <cmath>
#include <utility>

#include "app/app.h"
#include "app/script/object_lookup.h"
#include "app/script/script_runner.h"
#include "engine/input/input.h"
#include "engine/ui/input_field.h"

namespace app {

namespace {

// The one pad a script plays with (SDL numbers real ones from 0).
constexpr SDL_JoystickID SCRIPT_GAMEPAD = 1000;

// "back" is matched before SDL sees the name. A name SDL does not know comes back as SDLK_UNKNOWN,
// which callers turn into a parse error, so a misspelt key fails before its step exists.
SDL_Keycode KeyCode(const std::string& name) {
  if (name == "back") return SDLK_ESCAPE;
  return SDL_GetKeyFromName(name.c_str());
}

}  // namespace

namespace {

using Result = std::optional<std::string>;

// Touch ids of the two pinching fingers; the mouse is never a touch, so they cannot clash.
constexpr std::int64_t PINCH_FINGER_A = 1;
constexpr std::int64_t PINCH_FINGER_B = 2;

// Reads numbers from a[first..]; false (with the reason) when one is not a number.
bool Numbers(const ScriptArgs& a, std::size_t first, std::size_t count, double* out, std::string& error) {
  // The caller sees to it that `a` holds first + count tokens and `out` has room for count
  // numbers. On failure the entries before the bad one are already written, so `out` is only to be
  // used after true.
  for (std::size_t i = 0; i < count; ++i) {
    auto v = ParseScriptNumber(a[first + i].text);
    if (!v) {
      error = "\"" + a[first + i].text + "\" is not a number";
      return false;
    }
    // One limit, in both directions, for whatever is read here: seconds and wheel deltas pass
    // through it as well as coordinates, before a command applies its own narrower range.
    if (std::abs(*v) > MAX_SCRIPT_COORDINATE) {
      // The cast to a whole number keeps std::to_string from printing the limit with six decimals.
      error = "\"" + a[first + i].text + "\" is out of range (at most " +
              std::to_string(static_cast<long long>(MAX_SCRIPT_COORDINATE)) + ")";
      return false;
    }
    out[i] = *v;
  }
  return true;
}

engine::Vec2 Point(double x, double y) {
  return {static_cast<float>(x), static_cast<float>(y)};
}

long long FramesFor(double seconds) {
  // Rounds to the nearest frame: a time worth 2.4 frames gives 2. The minimum of 1 matters to drag
  // and pinch, which divide by this count and need at least one move to reach their end point,
  // even when SECONDS is 0.
  return std::max(1LL, std::llround(seconds / App::FRAME_SECONDS));
}

// A free function because PointCommand takes a plain function pointer, which cannot point to a
// member of ScriptContext.
void Tap(ScriptContext& c, engine::Vec2 p) {
  c.Tap(p);
}

// A command of one screen point: X Y, checked to be on screen when it runs.
ScriptCommand PointCommand(std::string name, void (*act)(ScriptContext&, engine::Vec2)) {
  std::string usage = name + " X Y";
  // `act` is a plain function pointer, so a lambda passed for it must capture nothing; what it
  // needs comes in through the context and the point.
  return {name, usage, 2, 2, [act](const ScriptArgs& a, std::string& error) -> ScriptStep {
            double v[2];
            if (!Numbers(a, 0, 2, v, error)) return nullptr;
            engine::Vec2 p = Point(v[0], v[1]);
            return [act, p](ScriptContext& c) -> Result {
              std::string reason;
              // Refused before `act` is called, so a point off the screen injects nothing.
              if (!c.OnScreen(p, reason)) return reason;
              act(c, p);
              return std::nullopt;
            };
          }};
}

// finger-down, finger-move, finger-up ID X Y: one finger at a time, so a second finger can join a
// stroke or a pan. IDs are the script's own names for fingers (whole numbers from 0).
ScriptCommand FingerCommand(std::string name, void (engine::Input::*inject)(std::int64_t, engine::Vec2)) {
  std::string usage = name + " ID X Y";
  return {name, usage, 3, 3, [inject](const ScriptArgs& a, std::string& error) -> ScriptStep {
            auto id = ParseScriptInteger(a[0].text);
            // The empty case is tested first, as *id may only be read when there is a value. 0 is
            // a valid ID, -1 is not.
            if (!id || *id < 0) {
              error = "ID must be a whole number from 0, not \"" + a[0].text + "\"";
              return nullptr;
            }
            double v[2];
            // Starts at token 1 to step over the ID: X lands in v[0] and Y in v[1].
            if (!Numbers(a, 1, 2, v, error)) return nullptr;
            engine::Vec2 p = Point(v[0], v[1]);
            return [inject, id = *id, p](ScriptContext& c) -> Result {
              std::string reason;
              if (!c.OnScreen(p, reason)) return reason;
              (c.input().*inject)(id, p);
              c.Settle();
              return std::nullopt;
            };
          }};
}

}  // namespace

// tap, tap-at, press, move, release, the fingers, drag, pinch, wheel and key: the player's fingers, mouse and
// keys, injected into the scene's input as SDL would deliver them.
void AddInputCommands(ScriptRunner& runner) {
  runner.AddCommand({"tap", "tap PATH", 1, 1, [](const ScriptArgs& a, std::string&) -> ScriptStep {
                       return [path = a[0].text](ScriptContext& c) -> Result {
                         // The path is looked up when the line runs, not when it is parsed, so it
                         // can name an object that earlier lines brought up.
                         ObjectLookup lookup(c.scene());
                         std::string error;
                         auto target = lookup.FindActive(path, error);
                         if (!target) return error;
                         auto point = lookup.TapPoint(*target, error);
                         if (!point) return error;
                         Tap(c, *point);
                         return std::nullopt;
                       };
                     }});

  runner.AddCommand(PointCommand("tap-at", Tap));
  // Sends only the down half: the pointer stays down over the following lines until something such
  // as release sends the up.
  runner.AddCommand(PointCommand("press", [](ScriptContext& c, engine::Vec2 p) {
    c.input().InjectPointerDown(p);
    c.Settle();
  }));
  runner.AddCommand(PointCommand("move", [](ScriptContext& c, engine::Vec2 p) {
    c.input().InjectPointerMove(p);
    c.Settle();
  }));
  runner.AddCommand(PointCommand("release", [](ScriptContext& c, engine::Vec2 p) {
    c.input().InjectPointerUp(p);
    c.Settle();
  }));

  runner.AddCommand(FingerCommand("finger-down", &engine::Input::InjectTouchDown));
  runner.AddCommand(FingerCommand("finger-move", &engine::Input::InjectTouchMove));
  runner.AddCommand(FingerCommand("finger-up", &engine::Input::InjectTouchUp));

  runner.AddCommand(
      {"drag", "drag X1 Y1 X2 Y2 SECONDS", 5, 5, [](const ScriptArgs& a, std::string& error) -> ScriptStep {
         double v[5];
         if (!Numbers(a, 0, 5, v, error)) return nullptr;
         // The message spells the limit out by hand, so it has to change together with
         // MAX_SCRIPT_SECONDS; the same goes for pinch.
         if (v[4] < 0 || v[4] > MAX_SCRIPT_SECONDS) {
           error = "SECONDS must be from 0 to 3600";
           return nullptr;
         }
         engine::Vec2 from = Point(v[0], v[1]), to = Point(v[2], v[3]);
         long long frames = FramesFor(v[4]);
         return [from, to, frames](ScriptContext& c) -> Result {
           std::string reason;
           // Both ends are checked before the press, so a refused drag never leaves the pointer
           // down. The reason is that of the first end that fails.
           if (!c.OnScreen(from, reason) || !c.OnScreen(to, reason)) return reason;
           c.input().InjectPointerDown(from);
           c.Settle();
           // One move per frame along the line, as a finger reports it.
           for (long long i = 1; i <= frames && !c.quit && !c.app().quitting(); ++i) {
             // Counting from 1 skips the start, where the pointer already is, and ends at exactly
             // 1: with 4 frames t is 0.25, 0.5, 0.75 and 1, so the last move lands on `to`.
             float t = static_cast<float>(i) / static_cast<float>(frames);
             c.input().InjectPointerMove(engine::Vec2::Lerp(from, to, t));
             c.Frames(1);
           }
           // Sent even when quitting cut the loop short, so each press is paired with a release.
           c.input().InjectPointerUp(to);
           c.Settle();
           return std::nullopt;
         };
       }});

  runner.AddCommand(
      {"pinch", "pinch X Y FROM TO SECONDS", 5, 5, [](const ScriptArgs& a, std::string& error) -> ScriptStep {
         double v[5];
         if (!Numbers(a, 0, 5, v, error)) return nullptr;
         // A distance of 0 is allowed and puts both fingers on the centre; a negative one would
         // swap their sides.
         if (v[2] < 0 || v[3] < 0 || v[4] < 0) {
           error = "FROM, TO and SECONDS must not be negative";
           return nullptr;
         }
         if (v[4] > MAX_SCRIPT_SECONDS) {
           error = "SECONDS must be from 0 to 3600";
           return nullptr;
         }
         engine::Vec2 centre = Point(v[0], v[1]);
         float fromDistance = static_cast<float>(v[2]), toDistance = static_cast<float>(v[3]);
         long long frames = FramesFor(v[4]);
         return [centre, fromDistance, toDistance, frames](ScriptContext& c) -> Result {
           std::string reason;
           if (!c.OnScreen(centre, reason)) return reason;
           // Two fingers on a horizontal line through the centre, `distance` pixels apart.
           auto fingers = [centre](float distance) {
             // Half the distance to each side: 100 pixels around x = 300 puts the fingers at 250
             // and 350, both at the centre's y.
             engine::Vec2 half{distance * 0.5f, 0};
             return std::pair{centre - half, centre + half};
           };
           auto [a0, b0] = fingers(fromDistance);
           // Both fingers go down before the one Settle, so neither is handled as a lone touch
           // first.
           c.input().InjectTouchDown(PINCH_FINGER_A, a0);
           c.input().InjectTouchDown(PINCH_FINGER_B, b0);
           c.Settle();
           for (long long i = 1; i <= frames && !c.quit && !c.app().quitting(); ++i) {
             float t = static_cast<float>(i) / static_cast<float>(frames);
             // The distance, not the zoom ratio, changes evenly: from 100 to 200 over 4 frames it
             // is 125, 150, 175 and 200.
             auto [ai, bi] = fingers(fromDistance + (toDistance - fromDistance) * t);
             c.input().InjectTouchMove(PINCH_FINGER_A, ai);
             c.input().InjectTouchMove(PINCH_FINGER_B, bi);
             // Stepped after both moves, so a frame does not see one finger moved and the other
             // still in its old place.
             c.Frames(1);
           }
           // Worked out again from the final distance, as the loop's points are out of scope and
           // an early quit may have stopped short of it.
           auto [a1, b1] = fingers(toDistance);
           c.input().InjectTouchUp(PINCH_FINGER_A, a1);
           c.input().InjectTouchUp(PINCH_FINGER_B, b1);
           c.Settle();
           return std::nullopt;
         };
       }});

  runner.AddCommand(
      {"wheel", "wheel X Y DELTA", 3, 3, [](const ScriptArgs& a, std::string& error) -> ScriptStep {
         double v[3];
         if (!Numbers(a, 0, 3, v, error)) return nullptr;
         engine::Vec2 p = Point(v[0], v[1]);
         // The sign is kept, so a negative DELTA turns the wheel the other way.
         float delta = static_cast<float>(v[2]);
         return [p, delta](ScriptContext& c) -> Result {
           std::string reason;
           if (!c.OnScreen(p, reason)) return reason;
           c.input().InjectWheel(p, delta);
           c.Settle();
           return std::nullopt;
         };
       }});

  // Keys by SDL's names ("Left", "Space", "Tab", "Return", "0", "B", "Left Shift", "Keypad +");
  // "back" is the back key (Escape on desktop); "Shift+NAME" holds Shift for that one press.
  runner.AddCommand({"key", "key NAME", 1, 1, [](const ScriptArgs& a, std::string& error) -> ScriptStep {
                       std::string name = a[0].text;
                       bool shift = false;
                       // More than 6 characters means a key name must follow the prefix:
                       // "Shift+Tab" becomes "Tab" with Shift held, while a bare "Shift+" is left
                       // whole and refused as unknown. The prefix is matched with its exact case.
                       if (name.size() > 6 && name.starts_with("Shift+")) {
                         shift = true;
                         name = name.substr(6);
                       }
                       const SDL_Keycode code = KeyCode(name);
                       if (code == SDLK_UNKNOWN) {
                         error = "unknown key \"" + a[0].text +
                                 "\" (SDL's key names: Left, Space, Tab, 0, B, ...)";
                         return nullptr;
                       }
                       return [code, shift](ScriptContext& c) -> Result {
                         // Shift has to go down before the key and come up after it; all of this
                         // is injected before the single Settle.
                         if (shift) c.input().InjectKeyDown(SDLK_LSHIFT);
                         c.input().InjectKey(code);
                         if (shift) c.input().InjectKeyUp(SDLK_LSHIFT);
                         c.Settle();
                         return std::nullopt;
                       };
                     }});
  // Registers both halves of a key press from one body. The "Shift+" prefix is not split off here:
  // a script holds Shift with a key-down of its own, named "Left Shift".
  for (const bool down : {true, false})
    runner.AddCommand({down ? "key-down" : "key-up", down ? "key-down NAME" : "key-up NAME", 1, 1,
                       [down](const ScriptArgs& a, std::string& error) -> ScriptStep {
                         const SDL_Keycode code = KeyCode(a[0].text);
                         if (code == SDLK_UNKNOWN) {
                           error = "unknown key \"" + a[0].text + "\"";
                           return nullptr;
                         }
                         return [code, down](ScriptContext& c) -> Result {
                           if (down)
                             c.input().InjectKeyDown(code);
                           else
                             c.input().InjectKeyUp(code);
                           c.Settle();
                           return std::nullopt;
                         };
                       }});
  // A gamepad's button by SDL's name ("a", "b", "x", "y", "back", "start", "dpup", "dpleft",
  // "leftshoulder", "rightstick", ...; "lefttrigger", "righttrigger"), pressed and let go through
  // SDL's game controller events, as a pad delivers them.
  runner.AddCommand(
      {"gamepad", "gamepad BUTTON", 1, 1, [](const ScriptArgs& a, std::string& error) -> ScriptStep {
         const std::string name = a[0].text;
         const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
         const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
         // SDL reports triggers as axes, not buttons, so the name is looked up both ways. Stick
         // axes such as "leftx" are found too, but are neither button nor trigger and so are
         // refused below.
         const bool trigger =
             axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
         if (button == SDL_CONTROLLER_BUTTON_INVALID && !trigger) {
           error = "unknown gamepad button \"" + name + "\"";
           return nullptr;
         }
         return [button, axis, trigger](ScriptContext& c) -> Result {
           SDL_Event e{};
           // Press, then release, through the same event: each pass sets the type and the value
           // that differ, and Settle follows only once both are handled.
           for (const bool down : {true, false}) {
             if (trigger) {
               e.type = SDL_CONTROLLERAXISMOTION;
               e.caxis.which = SCRIPT_GAMEPAD;
               e.caxis.axis = static_cast<Uint8>(axis);
               // A trigger has no up event of its own: full travel stands for pressed and 0 for
               // let go.
               e.caxis.value = down ? SDL_JOYSTICK_AXIS_MAX : 0;
             } else {
               e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
               e.cbutton.which = SCRIPT_GAMEPAD;
               e.cbutton.button = static_cast<Uint8>(button);
             }
             c.input().HandleSdlEvent(e);
           }
           c.Settle();
           return std::nullopt;
         };
       }});

  // Typing goes to the text field that has the focus (a tap focuses one), as a keyboard's does.
  runner.AddCommand({"type", "type TEXT", 1, 1, [](const ScriptArgs& a, std::string&) -> ScriptStep {
                       return [text = a[0].text](ScriptContext& c) -> Result {
                         const engine::TextFocus* focus = c.scene().GetService<engine::TextFocus>();
                         // Checked when the line runs, since the focus comes from earlier lines;
                         // without a field the line fails instead of typing to nobody.
                         if (!focus || !focus->field())
                           return std::string("no text field has the focus (tap one first)");
                         c.input().InjectText(text);
                         c.Settle();
                         return std::nullopt;
                       };
                     }});
}

}  // namespace app
