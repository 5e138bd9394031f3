#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace engine {
class Component;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// What every window that slides its panel in over a dimming backdrop shares (the daily bonus, the
// booster offers, the tutorial, the break-time notice): the backdrop, the panel, the panel's
// resting place off screen (where the scene put it, taken as the window starts) and the way back to
// it. Each window slides in its own way; a window derives from this beside its component base.
class SlidingWindow {
 public:
  // Scene data: the dimming backdrop and the sliding panel (a child of the backdrop).
  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::GameObject> substrate;
  // The panel's resting local position.
  engine::Vec3 startSubstratePosition{};

 protected:
  // Takes the panel's resting place: where the scene put it (from the window's Start).
  void RememberRestPosition();
  // Slides the panel back to its resting place over `seconds`, first stopping any slide it is in.
  void SlideToRest(engine::Scene& scene, float seconds);
  // `seconds` from now, hides the backdrop unless `stillClosed` says the window opened again
  // meanwhile; the wait stops with `host`.
  void HideBackdropAfter(engine::Component& host, float seconds, std::function<bool()> stillClosed);
};

}  // namespace game
