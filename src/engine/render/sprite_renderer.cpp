/*
 * Turns a sprite into one textured quad. LocalRect places the sprite about its pivot, WorldBounds
 * carries that rectangle through the object's world matrix, and Draw takes its four corners to the
 * screen and hands them over as two triangles. Nothing is kept between calls, so a changed sprite,
 * colour or flip shows at the next Draw.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/math/rect_bounds.h"
#include "engine/render/draw_context.h"
#include "engine/render/vertex.h"

namespace engine {

Rect SpriteRenderer::LocalRect() const {
  if (!sprite || sprite.pixelsPerUnit <= 0) return {};
  Vec2 size = sprite.worldSize();
  // A sprite of 2 by 1 units with pivot (0.5, 0.5) gives {-1, -0.5, 2, 1}: the pivot lands on the
  // local origin.
  return {-sprite.pivot.x * size.x, -sprite.pivot.y * size.y, size.x, size.y};
}

bool SpriteRenderer::WorldBounds(Rect& bounds) const {
  Rect r = LocalRect();
  bounds = TransformRect(transform().WorldMatrix(), r);
  return true;
}

void SpriteRenderer::Draw(DrawContext& context) {
  if (!sprite || sprite.texture->width() <= 0 || sprite.texture->height() <= 0) return;
  Rect r = LocalRect();
  if (r.width <= 0 || r.height <= 0) return;
  const Texture& tex = *sprite.texture;
  const float w = static_cast<float>(tex.width()), h = static_cast<float>(tex.height());
  // Texture rows count from the bottom; the uploaded texture's v from the top.
  float u0 = sprite.rect.x / w, u1 = (sprite.rect.x + sprite.rect.width) / w;
  float vTop = 1.0f - (sprite.rect.y + sprite.rect.height) / h, vBottom = 1.0f - sprite.rect.y / h;
  // Flips swap texture coordinates and leave the corners alone, so a sprite with an off-centre
  // pivot still covers the same area.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(vTop, vBottom);

  const Affine m = context.worldToScreen() * transform().WorldMatrix();
  Color c = color;
  c.a *= alpha();
  const Vertex quad[4] = {
      Vertex::Make(m.Apply(Vec2{r.x, r.yMax()}), c, {u0, vTop}),
      Vertex::Make(m.Apply(Vec2{r.xMax(), r.yMax()}), c, {u1, vTop}),
      Vertex::Make(m.Apply(Vec2{r.xMax(), r.y}), c, {u1, vBottom}),
      Vertex::Make(m.Apply(Vec2{r.x, r.y}), c, {u0, vBottom}),
  };
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  context.DrawGeometry(sprite.texture, quad, 4, indices, 6);
}

}  // namespace engine
