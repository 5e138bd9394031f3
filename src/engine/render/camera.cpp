/*
 * Derives an orthographic camera's mappings from its transform, orthographicSize and viewport.
 * Nothing is cached: the pixel rectangle gives the scale, and both give the matrix, so a change
 * shows at the next call.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/render/renderer.h"

namespace engine {

Vec2 Camera::ScreenSize() const {
  if (const Screen* screen = scene().GetService<Screen>()) return screen->size();
  return {1080, 1920};
}

// A viewport with y = 0 and height 0.25 on a 1920-pixel screen starts at (1 - 0 - 0.25) * 1920 =
// 1440 from the top.
Rect Camera::ScreenPixelRect() const {
  Vec2 size = ScreenSize();
  // The viewport counts from the bottom-left; screen pixels from the top-left.
  return {viewport.x * size.x, (1.0f - viewport.y - viewport.height) * size.y, viewport.width * size.x,
          viewport.height * size.y};
}

float Camera::aspect() const {
  Rect r = ScreenPixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

// With size 5 and 1920 pixels of height, 1920 / 10 = 192.
float Camera::PixelsPerUnit() const {
  Rect r = ScreenPixelRect();
  return orthographicSize > 0 ? r.height / (2.0f * orthographicSize) : 0.0f;
}

Rect Camera::WorldViewRect() const {
  Vec3 p = transform().position();
  float halfHeight = orthographicSize;
  float halfWidth = orthographicSize * aspect();
  return {p.x - halfWidth, p.y - halfHeight, 2 * halfWidth, 2 * halfHeight};
}

Affine Camera::WorldToScreenMatrix() const {
  Rect r = ScreenPixelRect();
  Vec3 p = transform().position();
  float ppu = PixelsPerUnit();
  Vec2 centre = r.center();
  Affine m;
  m.a = ppu;
  m.b = 0;
  m.c = 0;
  // Negative because world y goes up and screen y down; ty adds p.y * ppu to match, putting the
  // camera's position at the centre.
  m.d = -ppu;
  m.tx = centre.x - p.x * ppu;
  m.ty = centre.y + p.y * ppu;
  return m;
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
  return WorldToScreenMatrix().Apply(world.xy());
}

Vec2 Camera::ScreenToWorld(Vec2 screenPixels) const {
  float ppu = PixelsPerUnit();
  // Without a positive scale there is nothing to divide by, so the camera's own position is
  // returned.
  if (ppu <= 0) return transform().position().xy();
  Rect r = ScreenPixelRect();
  Vec2 centre = r.center();
  Vec3 p = transform().position();
  return {p.x + (screenPixels.x - centre.x) / ppu, p.y - (screenPixels.y - centre.y) / ppu};
}

void Camera::OnEnable() {
  Renderer::Get(scene()).RegisterCamera(*this);
}
void Camera::OnDisable() {
  Renderer::Get(scene()).UnregisterCamera(*this);
}

}  // namespace engine
