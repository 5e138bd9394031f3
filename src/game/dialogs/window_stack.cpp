#include "game/dialogs/window_stack.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "game/dialogs/dialog_controller.h"

namespace game {

WindowStack& WindowStack::Of(engine::Scene& scene) {
  if (WindowStack* stack = scene.GetService<WindowStack>()) return *stack;
  WindowStack& stack = scene.AddService(std::make_unique<WindowStack>(scene));
  // The Input phase's earlier step has applied this frame's keys by now.
  scene.AddSystem(engine::FramePhase::Input, [&stack] { stack.TakeBack(); });
  return stack;
}

void WindowStack::Push(engine::Component& window, Close close) {
  Remove(window);
  open_.push_back({engine::Ref<engine::Component>(window), std::move(close)});
}

void WindowStack::Remove(const engine::Component& window) {
  std::erase_if(open_, [&window](const Entry& e) { return e.window.get() == &window || !e.window; });
}

void WindowStack::DropDead() {
  std::erase_if(open_, [](const Entry& e) { return !e.window; });
}

bool WindowStack::empty() {
  DropDead();
  return open_.empty();
}

engine::Component* WindowStack::top() {
  DropDead();
  return open_.empty() ? nullptr : open_.back().window.get();
}

bool WindowStack::TakeBack() {
  const std::uint64_t frame = scene_.time().frameCount();
  if (takenFrame_ == frame && frame != 0) return true;
  auto* input = scene_.GetService<engine::Input>();
  if (!input || !input->BackPressedThisFrame()) return false;
  if (DialogController* dialogs = DialogController::TryInstance(); dialogs && dialogs->IsDialogShowing())
    return false;
  DropDead();
  if (open_.empty()) return false;
  takenFrame_ = frame;
  // Screens that read the key later in the frame (the home screen quits on it) no longer see it.
  input->ConsumeBack();
  // Taken off first: a close that opens another window pushes it above, not under, the gap.
  Entry entry = std::move(open_.back());
  open_.pop_back();
  if (entry.close) entry.close();
  return true;
}

}  // namespace game
