#pragma once

#include <vector>

#include "engine/image/texture.h"
#include "engine/math/affine.h"
#include "engine/math/vec.h"
#include "engine/render/renderer_component.h"
#include "engine/render/vertex.h"

namespace game {

// The dots of one paint burst around the object's position: each flies out along its own
// direction, slowing down, shrinking and fading over the flight time. Positions are worked out
// from the clock when drawn, so a burst costs nothing per frame off screen; the object removes
// itself after its lifetime. Every burst of a sprite texture and order joins one batch: any number
// of them is one geometry call.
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
  // Adds the dots to the camera's batch for the sprite's texture.
  void Submit(engine::DrawContext& context) override;
  // Draws the dots on their own.
  void Draw(engine::DrawContext& context) override;

  // 0 at the start, 1 once the dots have landed and faded.
  float Progress() const;

 protected:
  void Start() override;
  // A hidden burst goes at once: its removal task ends with the deactivation, and a burst shown
  // again later would only be a leftover.
  void OnDisable() override;

 private:
  // Appends the dots' quads; false when nothing shows.
  bool AppendDots(const engine::Affine& worldToScreen, std::vector<engine::Vertex>& vertices,
                  std::vector<int>& indices) const;

  double startTime_ = 0;
  bool started_ = false;
};

}  // namespace game
