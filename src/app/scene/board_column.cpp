#include "app/scene/board_column.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace app {

float BoardColumn::WidthFor(float screenWidth, float screenHeight) {
  if (screenHeight <= 0) return MAX_WIDTH;
  const float canvasWidth = screenWidth / screenHeight * engine::Canvas::REFERENCE_HEIGHT;
  return std::min(canvasWidth, MAX_WIDTH);
}

void BoardColumn::Apply() {
  const engine::Screen* screen = scene().GetService<engine::Screen>();
  if (!screen || screen->width <= 0 || screen->height <= 0) return;
  const float w = static_cast<float>(screen->width), h = static_cast<float>(screen->height);
  const float width = WidthFor(w, h);
  if (engine::RectTransform* rect = column.get()) {
    const engine::Vec2 size{width, engine::Canvas::REFERENCE_HEIGHT};
    if (rect->sizeDelta() != size) rect->SetSizeDelta(size);
  }
  if (engine::Camera* cam = boardCamera.get()) {
    const float share = std::min(1.0f, width / (w / h * engine::Canvas::REFERENCE_HEIGHT));
    cam->viewport = {(1 - share) * 0.5f, 0, share, 1};
  }
  // The palette's cells are a sixth of the column wide and as high; the boosters sit above them.
  if (engine::RectTransform* row = boosterRow.get()) {
    const engine::Vec2 at{row->anchoredPosition().x, width / 6 + BOOSTER_GAP};
    if (row->anchoredPosition() != at) row->SetAnchoredPosition(at);
  }
}

}  // namespace app
