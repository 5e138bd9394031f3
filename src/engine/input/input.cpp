/*
 * Collects SDL events and injected ones in a single queue and replays them once a frame into the
 * state the program reads. Handlers only queue; BeginFrame clears the results of the previous
 * frame and applies events in order. It stops before a second pointer or finger transition,
 * leaving the rest for later frames, so a quick tap shows both its press and its release. Mouse
 * and fingers share one pointer, which belongs to whichever pressed it first.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/core/scene.h"
#include "engine/core/screen.h"

namespace engine {

namespace {

// Also finds a finger that ended this frame; gives end() when the id is unknown.
std::vector<Touch>::iterator TouchWithId(std::vector<Touch>& touches, std::int64_t id) {
  return std::find_if(touches.begin(), touches.end(), [id](const Touch& t) { return t.id == id; });
}

}  // namespace

Input& Input::Install(Scene& scene) {
  // Returning early also keeps BeginFrame from being registered twice; a second run in the same
  // frame would wipe the results of the first.
  if (Input* existing = scene.GetService<Input>()) return *existing;
  Input& input = scene.AddService(std::make_unique<Input>(scene));
  scene.AddSystem(FramePhase::Input, [&input] { input.BeginFrame(); });
  return input;
}

void Input::HandleSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also reports touches as mouse events under this id. The finger events arrive on their
      // own, so counting both would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      queue_.push_back({e.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp,
                        WindowToPixels(e.button.windowID, e.button.x, e.button.y)});
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      queue_.push_back({Kind::MouseMove, WindowToPixels(e.motion.windowID, e.motion.x, e.motion.y)});
      return;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      float dy = e.wheel.preciseY;
      // SDL reports reversed values for a flipped wheel; negating them restores the usual sign.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
      queue_.push_back(
          {Kind::Wheel, WindowToPixels(e.wheel.windowID, e.wheel.mouseX, e.wheel.mouseY), 0, dy});
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The opposite case: a finger event that SDL made from the mouse.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      Kind kind = e.type == SDL_FINGERDOWN ? Kind::TouchDown
                  : e.type == SDL_FINGERUP ? Kind::TouchUp
                                           : Kind::TouchMove;
      queue_.push_back(
          {kind, TouchToPixels(e.tfinger.x, e.tfinger.y), static_cast<std::int64_t>(e.tfinger.fingerId)});
      return;
    }
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      // The pad calls back into the Inject methods, so its keys take their place in the same
      // queue.
      gamepads_.Handle(e, *this);
      return;
    case SDL_KEYDOWN:
      // Only the first press is queued as KeyDown, which marks the key held. Repeats go in as Key:
      // they count as presses but leave the held keys alone.
      if (e.key.repeat == 0) InjectKeyDown(e.key.keysym.sym);
      // A held key repeats (an arrow walks on, a backspace keeps deleting); the back key acts once.
      else if (e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_AC_BACK)
        InjectKey(e.key.keysym.sym);
      return;
    case SDL_KEYUP:
      InjectKeyUp(e.key.keysym.sym);
      return;
    case SDL_TEXTINPUT:
      InjectText(e.text.text);
      return;
    case SDL_QUIT:
      InjectQuit();
      return;
    case SDL_DROPFILE:
      // SDL hands over ownership of the path, so it is freed here once InjectFileDrop has its own
      // string.
      if (e.drop.file) {
        InjectFileDrop(e.drop.file);
        SDL_free(e.drop.file);
      }
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      InjectWindowEvent({WindowEventKind::WillEnterBackground});
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      InjectWindowEvent({WindowEventKind::DidEnterForeground});
      return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          InjectWindowEvent({WindowEventKind::Resized, e.window.data1, e.window.data2});
          return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          InjectWindowEvent({WindowEventKind::FocusLost});
          return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          InjectWindowEvent({WindowEventKind::FocusGained});
          return;
        case SDL_WINDOWEVENT_MINIMIZED:
          InjectWindowEvent({WindowEventKind::Minimized});
          return;
        case SDL_WINDOWEVENT_RESTORED:
          InjectWindowEvent({WindowEventKind::Restored});
          return;
        default:
          return;
      }
    default:
      return;
  }
}

// Window coordinates are points; everything else works in renderer pixels (they differ on high-density
// screens).
Vec2 Input::WindowToPixels(std::uint32_t windowId, int x, int y) const {
  Vec2 p{static_cast<float>(x), static_cast<float>(y)};
  const Screen* screen = scene_.GetService<Screen>();
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  // With no screen or window to scale by, the point passes through unchanged.
  if (!screen || !window) return p;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (w <= 0 || h <= 0) return p;
  // For a window 800 points wide and a screen of 1600 pixels, x = 100 becomes 200.
  return {p.x * static_cast<float>(screen->width) / static_cast<float>(w),
          p.y * static_cast<float>(screen->height) / static_cast<float>(h)};
}

// SDL gives finger positions normalised to 0..1 over the window.
Vec2 Input::TouchToPixels(float nx, float ny) const {
  const Screen* screen = scene_.GetService<Screen>();
  // Supplies the default screen size when the scene has no Screen service.
  Screen fallback;
  const Screen& s = screen ? *screen : fallback;
  return {nx * static_cast<float>(s.width), ny * static_cast<float>(s.height)};
}

// Injected pointer events are queued as mouse events and follow the same rules. Positions are
// taken as renderer pixels, with no conversion.
void Input::InjectPointerDown(Vec2 p) {
  queue_.push_back({Kind::MouseDown, p});
}
void Input::InjectPointerMove(Vec2 p) {
  queue_.push_back({Kind::MouseMove, p});
}
void Input::InjectPointerUp(Vec2 p) {
  queue_.push_back({Kind::MouseUp, p});
}
void Input::InjectTouchDown(std::int64_t id, Vec2 p) {
  queue_.push_back({Kind::TouchDown, p, id});
}
void Input::InjectTouchMove(std::int64_t id, Vec2 p) {
  queue_.push_back({Kind::TouchMove, p, id});
}
void Input::InjectTouchUp(std::int64_t id, Vec2 p) {
  queue_.push_back({Kind::TouchUp, p, id});
}
void Input::InjectWheel(Vec2 p, float delta) {
  queue_.push_back({Kind::Wheel, p, 0, delta});
}
// The key stays held until a matching InjectKeyUp.
void Input::InjectKeyDown(int keyCode) {
  Event e{Kind::KeyDown, {}};
  e.key = keyCode;
  queue_.push_back(std::move(e));
}

void Input::InjectKeyUp(int keyCode) {
  Event e{Kind::KeyUp, {}};
  e.key = keyCode;
  queue_.push_back(std::move(e));
}

// A press on its own: the key never counts as held, so no key-up has to follow.
void Input::InjectKey(int keyCode) {
  Event e{Kind::Key, {}};
  e.key = keyCode;
  queue_.push_back(e);
}
void Input::InjectText(std::string text) {
  Event e{Kind::Text, {}};
  // Text travels in the path field, which file drops use as well.
  e.path = std::move(text);
  queue_.push_back(std::move(e));
}

void Input::SetTextInputWanted(bool wanted) {
  if (wanted == textInputWanted_) return;
  textInputWanted_ = wanted;
  // Without SDL's video subsystem only the wish is recorded.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (wanted)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void Input::InjectQuit() {
  queue_.push_back({Kind::Quit, {}});
}
void Input::InjectFileDrop(std::string path) {
  Event e{Kind::Drop, {}};
  e.path = std::move(path);
  queue_.push_back(std::move(e));
}

void Input::InjectWindowEvent(WindowEvent event) {
  Event e{Kind::Window, {}};
  e.window = event;
  queue_.push_back(e);
}

// Can be true right after BeginFrame, when events were held back for a later frame.
bool Input::HasQueuedEvents() const {
  return !queue_.empty();
}

// Tells whether applying the event now would press or release something. The mouse cases mirror
// the conditions in Apply and must change with them: a mouse press that Apply would ignore must
// not use up the frame's one transition.
bool Input::IsTransition(const Event& e) const {
  switch (e.kind) {
    case Kind::MouseDown:
      return !pointerHeld_;
    case Kind::MouseUp:
      return pointerHeld_ && !pointerIsTouch_;
    case Kind::TouchDown:
    case Kind::TouchUp:
      return true;
    default:
      return false;
  }
}

void Input::BeginFrame() {
  // Only one-frame results are reset; the held pointer and held keys carry over.
  pressedThisFrame_ = false;
  releasedThisFrame_ = false;
  wheelDelta_ = 0;
  keysDown_.clear();
  typedText_.clear();
  windowEvents_.clear();
  droppedFiles_.clear();
  quitRequested_ = false;
  // An ended touch stays readable for the rest of its frame and is dropped here at the start of
  // the next.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.delta = {};
  }
  previousPosition_ = pointerPosition_;

  bool transitionApplied = false, keyPressed = false;
  while (!queue_.empty()) {
    const Event& e = queue_.front();
    if (IsTransition(e)) {
      // Down, move, up, down queued together take three frames: down and move, then up, then down.
      // Everything behind the held-back event waits too, which keeps the order.
      if (transitionApplied) break;
      transitionApplied = true;
    }
    // A key let go after another was pressed waits a frame, so that Shift+Tab reads as Tab with
    // Shift held even when all three events come at once.
    if (e.kind == Kind::KeyUp && keyPressed) break;
    // The release of the same key waits as well, so a key tapped between two frames still reads as
    // held for one.
    keyPressed = keyPressed || e.kind == Kind::Key || e.kind == Kind::KeyDown;
    // e refers to the front of the queue, so it must be applied before the pop.
    Apply(e);
    queue_.pop_front();
  }
  pointerDelta_ = pointerPosition_ - previousPosition_;
}

void Input::PressPointer(std::int64_t id, Vec2 position) {
  pointerHeld_ = true;
  pressedThisFrame_ = true;
  pointerPresent_ = true;
  pointerId_ = id;
  pointerIsTouch_ = id != MOUSE_POINTER_ID;
  pointerPosition_ = position;
  // The delta starts from the press point. Without this, a finger landing at (500, 300) after a
  // pointer at (10, 10) would read as a drag of (490, 290).
  previousPosition_ = position;
  pressPosition_ = position;
}

// Leaves the pointer id as it was, so the release frame still tells who let go.
void Input::ReleasePointer(Vec2 position) {
  pointerHeld_ = false;
  releasedThisFrame_ = true;
  pointerPosition_ = position;
}

void Input::Apply(const Event& e) {
  switch (e.kind) {
    case Kind::MouseDown:
      if (!pointerHeld_) PressPointer(MOUSE_POINTER_ID, e.position);
      return;
    case Kind::MouseMove:
      // While a finger drives the pointer, a stray mouse does not steal it.
      if (!(pointerHeld_ && pointerIsTouch_)) {
        pointerPosition_ = e.position;
        pointerPresent_ = true;
        pointerIsTouch_ = false;
        // After a finger has lifted, the first mouse move hands the pointer back to the mouse.
        if (!pointerHeld_) pointerId_ = MOUSE_POINTER_ID;
      }
      return;
    case Kind::MouseUp:
      if (pointerHeld_ && !pointerIsTouch_) ReleasePointer(e.position);
      return;
    case Kind::TouchDown: {
      auto it = TouchWithId(touches_, e.id);
      // Read before the touch is stored, or the new finger would count itself. If the first finger
      // lifts while a second stays down, a third does not take the pointer; all must lift first.
      bool first = touchCount() == 0 && !pointerHeld_;
      if (it == touches_.end()) {
        touches_.push_back({e.id, e.position, {}, TouchPhase::Began});
      } else {
        *it = {e.id, e.position, {}, TouchPhase::Began};
      }
      if (first) PressPointer(e.id, e.position);
      return;
    }
    case Kind::TouchMove: {
      auto it = TouchWithId(touches_, e.id);
      // A move for an unknown or already lifted finger is ignored.
      if (it == touches_.end() || it->phase == TouchPhase::Ended) return;
      // Adds up over the frame, so moves of 3 and 5 pixels give 8. It needs the old position,
      // hence the order of these two lines.
      it->delta += e.position - it->position;
      it->position = e.position;
      // A finger that landed this frame stays Began even if it also moved, so readers do not miss
      // its start.
      if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
      // Other fingers update only their own touch, never the pointer.
      if (pointerHeld_ && pointerIsTouch_ && pointerId_ == e.id) pointerPosition_ = e.position;
      return;
    }
    case Kind::TouchUp: {
      auto it = TouchWithId(touches_, e.id);
      if (it != touches_.end()) {
        it->delta += e.position - it->position;
        it->position = e.position;
        it->phase = TouchPhase::Ended;
      }
      if (pointerHeld_ && pointerIsTouch_ && pointerId_ == e.id) {
        ReleasePointer(e.position);
        // A lifted finger hovers over nothing, unlike a mouse, which stays present after its
        // release.
        pointerPresent_ = false;
      }
      return;
    }
    case Kind::Wheel:
      // Several wheel events in a frame add up, while the position is that of the last one.
      wheelDelta_ += e.value;
      wheelPosition_ = e.position;
      return;
    case Kind::Key:
      keysDown_.push_back(e.key);
      return;
    case Kind::KeyDown:
      keysDown_.push_back(e.key);
      // Each press is listed above, but a key is held only once.
      if (!KeyHeld(e.key)) keysHeld_.push_back(e.key);
      return;
    case Kind::KeyUp:
      std::erase(keysHeld_, e.key);
      return;
    case Kind::Quit:
      quitRequested_ = true;
      return;
    case Kind::Drop:
      droppedFiles_.push_back(e.path);
      return;
    case Kind::Text:
      typedText_ += e.path;
      return;
    case Kind::Window:
      windowEvents_.push_back(e.window);
      return;
  }
}

bool Input::KeyPressedThisFrame(int keyCode) const {
  return std::find(keysDown_.begin(), keysDown_.end(), keyCode) != keysDown_.end();
}

bool Input::KeyHeld(int keyCode) const {
  return std::find(keysHeld_.begin(), keysHeld_.end(), keyCode) != keysHeld_.end();
}

bool Input::ShiftHeld() const {
  return KeyHeld(SDLK_LSHIFT) || KeyHeld(SDLK_RSHIFT);
}

// Removes every press of the key from this frame, so whoever asks later sees none. The key still
// reads as held.
bool Input::ConsumeKey(int keyCode) {
  const bool pressed = KeyPressedThisFrame(keyCode);
  std::erase(keysDown_, keyCode);
  return pressed;
}

// Includes repeats: two repeats of a held arrow arriving in one frame count as 2.
int Input::KeyPressCount(int keyCode) const {
  return static_cast<int>(std::count(keysDown_.begin(), keysDown_.end(), keyCode));
}

bool Input::BackPressedThisFrame() const {
  return KeyPressedThisFrame(SDLK_ESCAPE) || KeyPressedThisFrame(SDLK_AC_BACK);
}

bool Input::ConsumeBack() {
  const bool pressed = BackPressedThisFrame();
  // Both back keys go together, so one press cannot be answered twice under the other code.
  std::erase_if(keysDown_, [](int key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; });
  return pressed;
}

// Fingers lifted this frame are still in the list but no longer count.
int Input::touchCount() const {
  return static_cast<int>(std::count_if(touches_.begin(), touches_.end(),
                                        [](const Touch& t) { return t.phase != TouchPhase::Ended; }));
}

// Unlike touchCount, this also finds a finger that ended this frame. The pointer leads into the
// touch list, so do not keep it past the next BeginFrame.
const Touch* Input::FindTouch(std::int64_t id) const {
  for (const Touch& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

}  // namespace engine
