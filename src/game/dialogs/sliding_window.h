#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace engine {
class Component;
class GameObject;
class Scene;
class Tween;
}  // namespace engine

namespace game {

// How a window's panel slides: the part of the motion each window keeps as its own.
struct SlideMotion {
  // When the backdrop goes once the panel has slid out.
  enum class HideBackdrop {
    // On a timer of `seconds` that starts with the slide out (and stops with the window).
    AfterSeconds,
    // As the panel's slide out arrives (at once without a panel).
    OnArrival,
  };

  float seconds = 0.3f;
  // A new slide first stops the one the panel is in, so a window closed halfway through opening
  // turns back from where it is. Without it the new slide runs beside the old one.
  bool stopsRunningSlide = true;
  HideBackdrop hideBackdrop = HideBackdrop::AfterSeconds;
};

// What every window that slides its panel in over a dimming backdrop shares (the daily bonus, the
// booster offers, the tutorial, the break-time notice): the backdrop, the panel, the panel's
// resting place off screen (where the scene put it, taken as the window starts), the slide in and
// the slide back out. A window derives from this beside its component base and gives its motion.
class SlidingWindow {
 public:
  // Scene data: the dimming backdrop and the sliding panel (a child of the backdrop).
  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::GameObject> substrate;
  // The panel's resting local position.
  engine::Vec3 startSubstratePosition{};

 protected:
  explicit SlidingWindow(SlideMotion motion) : motion_(motion) {}

  // Takes the panel's resting place: where the scene put it (from the window's Start).
  void RememberRestPosition();
  // Shows the backdrop and slides the panel to `localPosition`.
  void SlideIn(engine::Scene& scene, engine::Vec3 localPosition);
  // Shows the backdrop and slides the panel over its centre (a world position: the panel may sit
  // anywhere under it); without a backdrop the panel slides to where it is.
  void SlideInOverBackdrop(engine::Scene& scene);
  // Slides the panel back to its resting place, then hides the backdrop unless `stillClosed` says
  // the window opened again meanwhile (no test: always), and runs `hidden` after it. The wait stops
  // with `host`.
  void SlideOut(engine::Component& host, std::function<bool()> stillClosed = {},
                std::function<void()> hidden = {});

 private:
  // The panel's slide to `to` (local or world), after stopping its running one if the motion says.
  engine::Tween Slide(engine::Scene& scene, engine::GameObject& panel, engine::Vec3 to, bool world);

  SlideMotion motion_;
};

}  // namespace game
