#pragma once

#include "engine/image/texture.h"
#include "engine/render/renderer_component.h"

namespace engine {

// Draws a sprite at its pixels per unit around its pivot, tinted, scaled and turned by the object.
class SpriteRenderer : public RendererComponent {
 public:
  Sprite sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  bool WorldBounds(Rect& bounds) const override;
  void Draw(DrawContext& context) override;

  // The sprite's rectangle in the object's local space.
  Rect LocalRect() const;
};

}  // namespace engine
