/*
 * Lays out the board screen for the current screen size: a centred column of limited width, panels
 * beside it, a strip kept free for the banner, and the board camera's view cut to match. Apply
 * takes the width from WidthFor and the space below from BannerHeight, then adjusts those linked
 * parts that exist. Sizes are in canvas units, with REFERENCE_HEIGHT as the full height; only the
 * camera's view is in shares of the screen.
 */
#include "app/scene/board_column.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace app {

// Only the screen's proportions count, not its pixels: 500 x 1000 and 1000 x 2000 both give half
// of REFERENCE_HEIGHT, unless MAX_WIDTH is less.
float BoardColumn::WidthFor(float screenWidth, float screenHeight) {
  if (screenHeight <= 0) return MAX_WIDTH;
  const float canvasWidth = screenWidth / screenHeight * engine::Canvas::REFERENCE_HEIGHT;
  return std::min(canvasWidth, MAX_WIDTH);
}

float BoardColumn::BannerHeight() {
  // Searched for only while the reference is empty, so a banner built later is still picked up;
  // until then the height is 0.
  if (!banner)
    if (engine::GameObject* strip = scene().FindByPath(BANNER_PATH))
      banner = strip->GetComponent<engine::RectTransform>();
  engine::RectTransform* strip = banner.get();
  if (!strip) return 0;
  // The strip's own height (anchored along the bottom edge), known before it first shows.
  return std::clamp(strip->sizeDelta().y, 0.0f, engine::Canvas::REFERENCE_HEIGHT * 0.25f);
}

void BoardColumn::Apply() {
  const engine::Screen* screen = scene().GetService<engine::Screen>();
  if (!screen || screen->width <= 0 || screen->height <= 0) return;
  const float w = static_cast<float>(screen->width), h = static_cast<float>(screen->height);
  const float width = WidthFor(w, h);
  const float bottom = BannerHeight();
  if (engine::RectTransform* rect = column.get()) {
    // Full height above the banner, `width` wide, centred.
    rect->SetAnchors({0.5f, 0}, {0.5f, 1});
    // The anchors span the parent's height, so the negative delta shortens the column. With a
    // banner of 100 it loses 100 and its centre rises by 50, which leaves the top edge in place.
    const engine::Vec2 size{width, -bottom};
    if (rect->sizeDelta() != size) rect->SetSizeDelta(size);
    const engine::Vec2 at{0, bottom * 0.5f};
    if (rect->anchoredPosition() != at) rect->SetAnchoredPosition(at);
  }
  if (engine::RectTransform* space = bannerSpace.get()) {
    space->SetAnchors({0, 0}, {1, 0});
    space->SetPivot({0.5f, 0});
    const engine::Vec2 size{0, bottom};
    if (space->sizeDelta() != size) space->SetSizeDelta(size);
  }
  const float canvasWidth = w / h * engine::Canvas::REFERENCE_HEIGHT;
  for (const auto& ref : beside)
    if (engine::RectTransform* panel = ref.get()) {
      // Each side gets half of what the column leaves: a canvas of 1000 with a column of 720 gives
      // 140. With nothing left over the panel is switched off.
      const engine::Vec2 size{std::max(0.0f, (canvasWidth - width) * 0.5f), 0};
      if (panel->sizeDelta() != size) panel->SetSizeDelta(size);
      if (panel->gameObject().activeSelf() != (size.x > 0)) panel->gameObject().SetActive(size.x > 0);
    }
  if (engine::Camera* cam = boardCamera.get()) {
    const float share = std::min(1.0f, width / (w / h * engine::Canvas::REFERENCE_HEIGHT));
    const float raised = bottom / engine::Canvas::REFERENCE_HEIGHT;
    cam->viewport = {(1 - share) * 0.5f, raised, share, 1 - raised};
  }
  // The palette's cells are a sixth of the column wide and as high; the boosters sit above them.
  if (engine::RectTransform* strip = boosterBar.get()) {
    // A column of 720 puts the strip at 120, the height of the palette's cells.
    const engine::Vec2 at{0, width / 6};
    if (strip->anchoredPosition() != at) strip->SetAnchoredPosition(at);
  }
  if (engine::RectTransform* row = boosterRow.get()) {
    const engine::Vec2 at{row->anchoredPosition().x, width / 6 + BOOSTER_GAP};
    if (row->anchoredPosition() != at) row->SetAnchoredPosition(at);
  }
}

}  // namespace app
