/*
 * Turns a sprite or plain colour into triangles appended to a UiMesh. Populate first works out the
 * sprite's texture coordinates and the rectangle to draw in, then hands both to the branch for the
 * image type. Every branch maps positions in that rectangle linearly to the coordinates, apart
 * from the sliced one, which has its own cuts for the borders. Nothing is cached, so changed
 * fields show at the next Populate.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

constexpr float PI = 3.14159265358979f;

// Maps a point of r to texture coordinates by its fraction along each axis. A zero-sized axis uses
// fraction 0, which avoids dividing by zero.
Vec2 UvAt(const Rect& r, Vec2 p, Vec2 uv0, Vec2 uv1) {
  float tx = r.width != 0 ? (p.x - r.x) / r.width : 0;
  float ty = r.height != 0 ? (p.y - r.y) / r.height : 0;
  return {Lerp(uv0.x, uv1.x, tx), Lerp(uv0.y, uv1.y, ty)};
}

}  // namespace

// Textures keep their bottom row first while drawing takes v = 0 at the top of the image,
// so v runs from 1 - y / height.
void Image::SpriteUv(Vec2& uv0, Vec2& uv1) const {
  // The whole texture is the fallback when there is none or its size is not positive; v is already
  // flipped here.
  uv0 = {0, 1};
  uv1 = {1, 0};
  if (!sprite.texture) return;
  float w = static_cast<float>(sprite.texture->width()), h = static_cast<float>(sprite.texture->height());
  if (w <= 0 || h <= 0) return;
  const Rect& r = sprite.rect;
  // For a texture 200 pixels high and a sprite rect with y 50 and height 100, v runs from 0.75 at
  // the sprite's bottom to 0.25 at its top.
  uv0 = {r.x / w, 1 - r.y / h};
  uv1 = {r.xMax() / w, 1 - r.yMax() / h};
}

Rect Image::DrawRect() const {
  Rect r = rectTransform().rect();
  if (!preserveAspect || !sprite.texture || sprite.rect.width <= 0 || sprite.rect.height <= 0 ||
      r.height <= 0)
    return r;
  float spriteAspect = sprite.rect.width / sprite.rect.height;
  float rectAspect = r.width / r.height;
  // The relatively wider shape fills its own axis and the other is centred. A 200 x 100 sprite in
  // a 100 x 100 rectangle has aspect 2 against 1, so it is drawn 50 high with 25 free below and
  // above.
  if (spriteAspect > rectAspect) {
    float h = r.width / spriteAspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
  }
  float w = r.height * spriteAspect;
  return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
}

void Image::Populate(UiMesh& mesh) {
  Vec2 uv0, uv1;
  SpriteUv(uv0, uv1);
  Rect r = DrawRect();
  switch (type) {
    case Type::Simple:
      mesh.AddRect(r, color, uv0, uv1);
      return;
    case Type::Sliced:
      PopulateSliced(mesh, r, uv0, uv1);
      return;
    case Type::Filled:
      PopulateFilled(mesh, r, uv0, uv1);
      return;
  }
}

void Image::PopulateSliced(UiMesh& mesh, const Rect& r, Vec2 uv0, Vec2 uv1) const {
  if (!sprite.texture || sprite.rect.width <= 0 || sprite.rect.height <= 0) {
    mesh.AddRect(r, color, uv0, uv1);
    return;
  }
  float unitsPerPixel = sprite.pixelsPerUnit > 0 ? 100.0f / sprite.pixelsPerUnit : 1.0f;
  float left = sprite.borderLeft * unitsPerPixel, right = sprite.borderRight * unitsPerPixel;
  float bottom = sprite.borderBottom * unitsPerPixel, top = sprite.borderTop * unitsPerPixel;
  // Both borders shrink by one factor, which keeps their proportion and stops them from
  // overlapping. Borders of 30 and 10 in a width of 20 get k = 0.5 and become 15 and 5, leaving no
  // middle column.
  if (left + right > r.width && left + right > 0) {
    float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  float xs[4] = {r.x, r.x + left, r.xMax() - right, r.xMax()};
  float ys[4] = {r.y, r.y + bottom, r.yMax() - top, r.yMax()};
  float du = uv1.x - uv0.x, dv = uv1.y - uv0.y;
  // The texture cuts use the borders in sprite pixels, not the scaled ones above, so a shrunken
  // border still shows its whole artwork.
  float us[4] = {uv0.x, uv0.x + du * sprite.borderLeft / sprite.rect.width,
                 uv1.x - du * sprite.borderRight / sprite.rect.width, uv1.x};
  float vs[4] = {uv0.y, uv0.y + dv * sprite.borderBottom / sprite.rect.height,
                 uv1.y - dv * sprite.borderTop / sprite.rect.height, uv1.y};
  for (int iy = 0; iy < 3; ++iy)
    for (int ix = 0; ix < 3; ++ix) {
      // Drops cells with no area, such as those of a missing border or of a middle squeezed out by
      // the shrinking.
      if (xs[ix + 1] <= xs[ix] || ys[iy + 1] <= ys[iy]) continue;
      mesh.AddRect({xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]}, color, {us[ix], vs[iy]},
                   {us[ix + 1], vs[iy + 1]});
    }
}

void Image::PopulateFilled(UiMesh& mesh, const Rect& r, Vec2 uv0, Vec2 uv1) const {
  float amount = Clamp01(fillAmount);
  if (amount <= 0) return;
  if (fillMethod == FillMethod::Radial360) {
    PopulateRadial(mesh, r, uv0, uv1);
    return;
  }
  // The part grows from the origin edge. A width of 200 at amount 0.25 gives a part 50 wide, and
  // for Right its left edge moves to xMax - 50 so that the right edge stays put.
  Rect part = r;
  if (fillMethod == FillMethod::Horizontal) {
    part.width = r.width * amount;
    if (fillOrigin == FillOrigin::Right) part.x = r.xMax() - part.width;
  } else {
    part.height = r.height * amount;
    if (fillOrigin == FillOrigin::Top) part.y = r.yMax() - part.height;
  }
  // The coordinates come from the part's place in the full rectangle, so the fill uncovers the
  // sprite instead of squeezing it.
  mesh.AddRect(part, color, UvAt(r, {part.x, part.y}, uv0, uv1),
               UvAt(r, {part.xMax(), part.yMax()}, uv0, uv1));
}

// A fan from the centre over the swept part of the rectangle's outline: the start and end rays
// and every corner between them.
void Image::PopulateRadial(UiMesh& mesh, const Rect& r, Vec2 uv0, Vec2 uv1) const {
  float amount = Clamp01(fillAmount);
  Vec2 c = r.center();
  float hw = r.width * 0.5f, hh = r.height * 0.5f;
  if (hw <= 0 || hh <= 0) return;
  // Angles are in degrees, counterclockwise from the positive x axis with y up, so a clockwise
  // sweep subtracts from the start.
  float start = fillOrigin == FillOrigin::Top      ? 90.0f
                : fillOrigin == FillOrigin::Right  ? 0.0f
                : fillOrigin == FillOrigin::Bottom ? 270.0f
                                                   : 180.0f;
  float dir = fillClockwise ? -1.0f : 1.0f;
  float sweep = amount * 360.0f;
  // The point where a ray from the centre at `deg` leaves the rectangle.
  auto edge = [&](float deg) {
    float rad = deg * PI / 180.0f;
    float dx = std::cos(rad), dy = std::sin(rad);
    // The ray leaves through whichever side it reaches first. A ray almost parallel to an axis
    // gets a huge distance there, so the other axis decides and nothing is divided by zero.
    float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f;
    float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f;
    float t = std::min(tx, ty);
    return Vec2{c.x + dx * t, c.y + dy * t};
  };
  float cornerAngle = std::atan2(hh, hw) * 180.0f / PI;
  float corners[4] = {cornerAngle, 180 - cornerAngle, 180 + cornerAngle, 360 - cornerAngle};
  // Angles here are measured along the sweep, starting at 0. For a square filled clockwise from
  // the top to 0.5, the sweep is 180; the corners lie at 45, 135, 225 and 315 along it, so 45 and
  // 135 are kept. The list becomes 0, 45, 135, 180 and yields three triangles.
  std::vector<float> angles{0};
  for (float corner : corners) {
    // Angle swept from the start to this corner.
    float along = std::fmod((corner - start) * dir + 720.0f, 360.0f);
    // Strict comparisons leave out a corner that coincides with either end ray, as both ends are
    // added separately.
    if (along > 0 && along < sweep) angles.push_back(along);
  }
  angles.push_back(sweep);
  // Corners were visited in order of their absolute angle, but the fan joins neighbours, so they
  // must be in sweep order.
  std::sort(angles.begin(), angles.end());
  // Indices count from the vertices already in the mesh, so the fan can follow other geometry.
  int centre = static_cast<int>(mesh.vertices.size());
  mesh.vertices.push_back({c, color, UvAt(r, c, uv0, uv1)});
  for (float a : angles) {
    Vec2 p = edge(start + dir * a);
    mesh.vertices.push_back({p, color, UvAt(r, p, uv0, uv1)});
  }
  int n = static_cast<int>(angles.size());
  for (int i = 0; i + 1 < n; ++i)
    mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + i, centre + 2 + i});
}

}  // namespace engine
