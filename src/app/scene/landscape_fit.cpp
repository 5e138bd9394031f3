/*
 * Works out how far a panel must grow on a wide screen and applies it to the whole object, when it
 * is enabled and again on each update.
 */
#include "app/scene/landscape_fit.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace app {

float LandscapeFit::ScaleFor(engine::Vec2 size, float width, float height) {
  if (width <= height || size.x <= 0 || size.y <= 0 || height <= 0) return 1;
  const float canvasHeight = engine::Canvas::REFERENCE_HEIGHT;
  const float canvasWidth = width / height * canvasHeight;
  const float room = 1 - 2 * MARGIN_SHARE;
  const float largest = std::min(room * canvasHeight / size.y, room * canvasWidth / size.x);
  // On 1920 x 1080, a panel 600 x 600 gets 768 / 600 = 1.28, under its limit of about 1.96; one
  // 800 high would get 0.96, so it stays at 1.
  return std::max(1.0f, std::min(SHARE * canvasHeight / size.y, largest));
}

void LandscapeFit::Apply(bool shown) {
  const engine::Screen* screen = scene().GetService<engine::Screen>();
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (!screen || !rect) return;
  const float scale =
      ScaleFor(rect->sizeDelta(), static_cast<float>(screen->width), static_cast<float>(screen->height));
  // Also compares the transform, so a scale changed elsewhere is put back.
  if (!shown && scale == applied_ && transform().localScale().x == scale) return;
  applied_ = scale;
  transform().SetLocalScale({scale, scale, 1});
  if (onScale) onScale(scale);
}

}  // namespace app
