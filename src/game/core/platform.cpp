/*
 * Keeps one process-wide set of services; each Bind saves the previous set in the Binding it
 * returns, so nested bindings must end in reverse order.
 */
#include "game/core/platform.h"

#include "engine/core/scene.h"
#include "engine/store/prefs.h"

namespace game {

Platform::Binding::Binding(Binding&& o) noexcept : previous_(o.previous_), active_(o.active_) {
  // The moved-from binding must not restore too, or its destruction would undo the binding early.
  o.active_ = false;
}

Platform::Binding::~Binding() {
  if (active_) current_ = previous_;
}

Platform::Binding Platform::Bind(engine::Scene& scene) {
  Binding binding(current_);
  current_ = {&scene, nullptr, &scene.wallClock(), &scene.random()};
  return binding;
}

Platform::Binding Platform::Bind(engine::Prefs* prefs, engine::WallClock* clock, engine::Random* random) {
  Binding binding(current_);
  current_ = {nullptr, prefs, clock, random};
  return binding;
}

engine::Prefs* Platform::prefs() {
  if (current_.prefs) return current_.prefs;
  // Looked up per call, so a store added after Bind is found.
  return current_.scene ? current_.scene->GetService<engine::Prefs>() : nullptr;
}

double Platform::NowLocalSeconds() {
  if (current_.clock) return current_.clock->NowLocalSeconds();
  return engine::WallClock{}.NowLocalSeconds();
}

}  // namespace game
