#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/input/gamepad_keys.h"
#include "engine/math/vec.h"

union SDL_Event;

namespace engine {

class Scene;

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger, kept apart from the pointer so that two-finger gestures can read every finger.
struct Touch {
  std::int64_t id = 0;
  Vec2 position;  // screen pixels, origin top-left
  Vec2 delta;     // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

enum class WindowEventKind {
  Resized,
  FocusLost,
  FocusGained,
  Minimized,
  Restored,
  WillEnterBackground,
  DidEnterForeground
};

struct WindowEvent {
  WindowEventKind kind = WindowEventKind::Resized;
  int width = 0, height = 0;  // for Resized: the new size in window points
};

// The scene's input, one pointer model for mouse and touch. A scene service (Input::Install).
//
// Events arrive from SDL (HandleSdlEvent) or from the script runner (Inject*), are queued, and are
// applied at the start of the next frame (FramePhase::Input), in order. At most one press or release
// is applied per frame; the rest wait, so a press and a release queued together still give one frame
// that reads "pressed" and a later one that reads "released". Keys likewise: a key let go after
// another key was pressed waits for the next frame (Shift, Tab, Shift up: Tab with Shift held).
//
// The pointer:
//   desktop  the mouse (left button) is the pointer; pointerId = MOUSE_POINTER_ID
//   touch    the first finger that goes down while nothing else is down drives the pointer
//            (pointerId = its finger id) until it lifts; further fingers only appear in touches()
// SDL reports touches again as mouse events and the mouse again as touches: both copies are
// dropped, so one tap is one press.
//
// Per frame, after the Input phase:
//   pointerPressedThisFrame   the pointer went down this frame (pointerHeld is true)
//   pointerReleasedThisFrame  it went up this frame (pointerHeld is false)
//   pointerDelta              position now minus position at the end of the previous frame
//                             (0 in the frame a finger lands: a finger does not travel from elsewhere)
//   wheelDelta                sum of this frame's wheel steps, positive away from the user
class Input {
 public:
  static constexpr std::int64_t MOUSE_POINTER_ID = -1;

  explicit Input(Scene& scene) : scene_(scene) {}
  // Adds the service and its Input-phase step to the scene, once; returns the service.
  static Input& Install(Scene& scene);

  void HandleSdlEvent(const SDL_Event& event);

  // Synthetic events (screen pixels, origin top-left). The pointer ones act as the mouse.
  void InjectPointerDown(Vec2 position);
  void InjectPointerMove(Vec2 position);
  void InjectPointerUp(Vec2 position);
  void InjectTouchDown(std::int64_t id, Vec2 position);
  void InjectTouchMove(std::int64_t id, Vec2 position);
  void InjectTouchUp(std::int64_t id, Vec2 position);
  void InjectWheel(Vec2 position, float delta);
  // An SDL key code (SDLK_ESCAPE is the back key): pressed and let go.
  void InjectKey(int keyCode);
  // A key that stays down until InjectKeyUp (Shift for a stroke); it reads as pressed in the frame
  // it goes down.
  void InjectKeyDown(int keyCode);
  void InjectKeyUp(int keyCode);
  // Text typed on a keyboard (UTF-8), as SDL's text input delivers it.
  void InjectText(std::string text);
  void InjectQuit();
  void InjectWindowEvent(WindowEvent event);
  // A file dropped on the window (its path).
  void InjectFileDrop(std::string path);

  // Applies the queued events for this frame. Run by the Input-phase step.
  void BeginFrame();
  // Events still waiting for a later frame (the runner waits for this to drain).
  bool HasQueuedEvents() const;

  Vec2 pointerPosition() const { return pointerPosition_; }
  Vec2 pointerDelta() const { return pointerDelta_; }
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerPressedThisFrame() const { return pressedThisFrame_; }
  bool pointerReleasedThisFrame() const { return releasedThisFrame_; }
  // Where the current (or last) press went down.
  Vec2 pressPosition() const { return pressPosition_; }
  std::int64_t pointerId() const { return pointerId_; }
  // False once a touch-driven pointer lifted: no finger is over anything then. The mouse always is.
  bool pointerPresent() const { return pointerPresent_; }

  float wheelDelta() const { return wheelDelta_; }
  Vec2 wheelPosition() const { return wheelPosition_; }

  // Pressed this frame (a held key repeating counts again, as a player holding an arrow expects).
  bool KeyPressedThisFrame(int keyCode) const;
  // Down now (between its down and up events).
  bool KeyHeld(int keyCode) const;
  bool ShiftHeld() const;
  // Takes this frame's press of the key, so that later readers in the frame see none.
  bool ConsumeKey(int keyCode);
  // The keys pressed this frame, in order.
  const std::vector<int>& keysPressed() const { return keysDown_; }
  // How often the key went down this frame (held keys repeat, which a text field's backspace needs).
  int KeyPressCount(int keyCode) const;
  // What was typed this frame (UTF-8), for the focused text field.
  const std::string& typedText() const { return typedText_; }
  // Asks the platform for text input: on phones this shows the system keyboard. No-op without video.
  void SetTextInputWanted(bool wanted);
  bool textInputWanted() const { return textInputWanted_; }
  // Escape on desktop, the system back button on phones.
  bool BackPressedThisFrame() const;
  // Takes this frame's back key, so that one press acts once: BackPressedThisFrame reads false for
  // the rest of the frame. Whether there was one.
  bool ConsumeBack();

  // Fingers down this frame, plus those that lifted this frame (phase Ended).
  const std::vector<Touch>& touches() const { return touches_; }
  // Fingers on the screen (lifted ones not counted).
  int touchCount() const;
  const Touch* FindTouch(std::int64_t id) const;

  bool quitRequested() const { return quitRequested_; }
  // Window events of this frame.
  const std::vector<WindowEvent>& windowEvents() const { return windowEvents_; }
  // Paths of the files dropped on the window this frame.
  const std::vector<std::string>& droppedFiles() const { return droppedFiles_; }

 private:
  enum class Kind {
    MouseDown,
    MouseMove,
    MouseUp,
    TouchDown,
    TouchMove,
    TouchUp,
    Wheel,
    Key,
    KeyDown,
    KeyUp,
    Quit,
    Window,
    Drop,
    Text
  };
  struct Event {
    Event(Kind k, Vec2 p, std::int64_t touchId = 0, float amount = 0)
        : kind(k), position(p), id(touchId), value(amount) {}
    Kind kind;
    Vec2 position;
    std::int64_t id = 0;
    float value = 0;
    int key = 0;
    WindowEvent window;
    std::string path;
  };

  bool IsTransition(const Event& e) const;
  void Apply(const Event& e);
  void PressPointer(std::int64_t id, Vec2 position);
  void ReleasePointer(Vec2 position);
  Vec2 TouchToPixels(float nx, float ny) const;
  Vec2 WindowToPixels(std::uint32_t windowId, int x, int y) const;

  Scene& scene_;
  std::deque<Event> queue_;

  Vec2 pointerPosition_;
  Vec2 previousPosition_;
  Vec2 pointerDelta_;
  Vec2 pressPosition_;
  bool pointerHeld_ = false;
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
  bool pointerPresent_ = false;
  std::int64_t pointerId_ = MOUSE_POINTER_ID;
  bool pointerIsTouch_ = false;

  float wheelDelta_ = 0;
  Vec2 wheelPosition_;
  std::vector<int> keysDown_;
  std::vector<int> keysHeld_;
  GamepadKeys gamepads_;
  std::string typedText_;
  bool textInputWanted_ = false;
  std::vector<Touch> touches_;
  bool quitRequested_ = false;
  std::vector<WindowEvent> windowEvents_;
  std::vector<std::string> droppedFiles_;
};

}  // namespace engine
