#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

// The sliding windows that the back key closes, in the order they opened: one press closes the
// window opened last and nothing else. A scene service (WindowStack::Of).
//
// Each frame, right after input, a pressed back key goes to the top window unless a dialog is
// showing (dialogs lie above every window and close themselves). A window that takes the key
// consumes it (Input::ConsumeBack), so screens that read it later in the frame (leaving the board,
// quitting from home) no longer see it; TakeBack() also stays true all through that frame.
class WindowStack {
 public:
  using Close = std::function<void()>;

  explicit WindowStack(engine::Scene& scene) : scene_(scene) {}
  // The scene's stack, added with its per-frame step at the first call.
  static WindowStack& Of(engine::Scene& scene);

  // `window` is open; `close` closes it (and is expected to Remove it). Opening it again moves it
  // to the top.
  void Push(engine::Component& window, Close close);
  void Remove(const engine::Component& window);

  // For this frame's back key: closes the top window, once per frame. True when a window took this
  // frame's key (now or earlier in the frame); false when no back key was pressed, a dialog is
  // showing, or no window is open.
  bool TakeBack();

  bool empty();
  // The window on top; none when no window is open.
  engine::Component* top();

 private:
  struct Entry {
    engine::Ref<engine::Component> window;
    Close close;
  };
  void DropDead();

  engine::Scene& scene_;
  std::vector<Entry> open_;
  // The frame whose back key a window took (frame counts start at 1).
  std::uint64_t takenFrame_ = 0;
};

}  // namespace game
