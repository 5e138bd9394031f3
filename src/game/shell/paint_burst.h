#pragma once

#include <vector>

#include "engine/image/texture.h"
#include "engine/math/vec.h"
#include "engine/render/renderer_component.h"

namespace game {

// The dots of one paint burst, drawn in one batch around the object's position: each flies out
// along its own direction, slowing down, shrinking and fading over the flight time. Positions
// are worked out from the clock when drawn, so a burst costs nothing per frame off screen; the
// object removes itself after its lifetime.
class PaintBurst : public engine::RendererComponent {
 public:
  struct Dot {
    engine::Vec2 direction;  // unit length
    float reach = 1;         // share of the flight distance this dot covers
    float size = 1;          // share of the dot size
  };

  engine::Sprite sprite;
  engine::Color color = engine::Color::White();
  std::vector<Dot> dots;
  float dotSize = 0.12f;
  float flightDistance = 0.12f;
  float flightTime = 0.45f;
  float lifetime = 1.0f;

  bool WorldBounds(engine::Rect& bounds) const override;
  void Draw(engine::DrawContext& context) override;

  // 0 at the start, 1 once the dots have landed and faded.
  float Progress() const;

 protected:
  void Start() override;
  // A hidden burst goes at once: its removal task ends with the deactivation, and a burst shown
  // again later would only be a leftover.
  void OnDisable() override;

 private:
  double startTime_ = 0;
  bool started_ = false;
};

}  // namespace game
