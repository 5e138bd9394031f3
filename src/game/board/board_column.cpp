/*
 * Turns the screen's pixel size and the banner's height into anchors, sizes and a camera viewport,
 * every frame and whenever Apply is called directly. Apply derives the canvas size, the column's
 * width and the height left above the banner, places the column, filler, side panels and camera
 * from them, then passes the same numbers to PlaceSide for the palette and boosters. The results
 * are computed afresh on each call, so Apply can be repeated freely. References that are not set
 * are skipped one by one, and the rest is still laid out.
 */
#include "game/board/board_column.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/board/board.h"

namespace game {

// Takes pixels and answers in canvas units: a portrait screen whose canvas is 960 units wide gets
// a column of 720, a landscape one keeps its whole canvas width.
float BoardColumn::WidthFor(float screenWidth, float screenHeight) {
  if (screenHeight <= 0) return MAX_WIDTH;
  const float canvasWidth = engine::Canvas::SizeFor({screenWidth, screenHeight}).x;
  return IsLandscape(screenWidth, screenHeight) ? canvasWidth : std::min(canvasWidth, MAX_WIDTH);
}

namespace {

// Compares before writing, so a frame in which nothing moved calls no setter although the layout
// runs each frame.
void SetRect(engine::RectTransform& rect, engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 pivot,
             engine::Vec2 size, engine::Vec2 at) {
  if (rect.anchorMin() != anchorMin || rect.anchorMax() != anchorMax) rect.SetAnchors(anchorMin, anchorMax);
  if (rect.pivot() != pivot) rect.SetPivot(pivot);
  if (rect.sizeDelta() != size) rect.SetSizeDelta(size);
  if (rect.anchoredPosition() != at) rect.SetAnchoredPosition(at);
}

}  // namespace

// The palette, the boosters' strip and the booster buttons, for a column `width` x `height` units.
void BoardColumn::PlaceSide(bool landscape, float width, float height) {
  using engine::Vec2;
  constexpr float size = BOOSTER_SIZE, step = BOOSTER_SIZE + BOOSTER_SPACING;
  // Six cells share the free length: a portrait column 720 wide gives cells of 120, a landscape
  // height of 720 gives (720 - 132) / 6 = 98.
  const float cell = landscape ? (height - TOP_BAR_HEIGHT) / 6 : width / 6;
  const float below = height - TOP_BAR_HEIGHT;
  if (engine::RectTransform* strip = palette.get()) {
    if (landscape)
      SetRect(*strip, {1, 0}, {1, 0}, {1, 0}, {cell, below}, {0, 0});
    else
      SetRect(*strip, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 0});
  }
  if (engine::RectTransform* strip = boosterBar.get()) {
    if (landscape)
      SetRect(*strip, {1, 0}, {1, 0}, {1, 0}, {BOOSTER_BAR_HEIGHT, below}, {-cell, 0});
    else
      SetRect(*strip, {0, 0}, {1, 0}, {0.5f, 0}, {0, BOOSTER_BAR_HEIGHT}, {0, width / 6});
  }
  engine::RectTransform* row = boosterRow.get();
  if (!row) return;
  // The three buttons side by side above the palette, or one above the other beside it.
  if (landscape)
    SetRect(*row, {1, 0}, {1, 0}, {0.5f, 0.5f}, {size, 3 * size + 2 * BOOSTER_SPACING},
            {-cell - BOOSTER_BAR_HEIGHT * 0.5f, below * 0.5f});
  else
    SetRect(*row, {1, 0}, {1, 0}, {1, 0}, {3 * size + 2 * BOOSTER_SPACING, size},
            {-16, width / 6 + BOOSTER_GAP});
  const auto& buttons = row->gameObject().children();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    auto* rect = buttons[i]->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    // Centres fall at 58, 184 and 310, so the third button ends at 368, exactly the row's length
    // of 3 * 116 + 2 * 10. A child without a rectangle still uses up its place.
    const float offset = size / 2 + static_cast<float>(i) * step;
    if (landscape)
      SetRect(*rect, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {size, size}, {0, -offset});
    else
      SetRect(*rect, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {size, size}, {offset, 0});
  }
}

float BoardColumn::BannerHeight() {
  // Looked up again on each call until the strip is found, then kept.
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
  // A screen without a size leaves the last layout as it was, and keeps the divisions below from
  // meeting zero.
  if (!screen || screen->width <= 0 || screen->height <= 0) return;
  const float w = static_cast<float>(screen->width), h = static_cast<float>(screen->height);
  const float width = WidthFor(w, h);
  const float bottom = BannerHeight();
  if (engine::RectTransform* rect = column.get()) {
    // Full height above the banner, `width` wide, centred.
    rect->SetAnchors({0.5f, 0}, {0.5f, 1});
    // The anchors span the parent's height, so a negative height shortens the column: with a
    // banner of 100 it loses 100 units, and the shift up by 50 puts the whole loss at the bottom
    // when the pivot is in the middle.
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
  const engine::Vec2 canvas = engine::Canvas::SizeFor({w, h});
  const float canvasWidth = canvas.x;
  for (const auto& ref : beside)
    if (engine::RectTransform* panel = ref.get()) {
      // Each panel takes half of what the column leaves: (960 - 720) / 2 = 120. In landscape the
      // column fills the canvas, so the panels come to zero and are switched off.
      const engine::Vec2 size{std::max(0.0f, (canvasWidth - width) * 0.5f), 0};
      if (panel->sizeDelta() != size) panel->SetSizeDelta(size);
      if (panel->gameObject().activeSelf() != (size.x > 0)) panel->gameObject().SetActive(size.x > 0);
    }
  const bool landscape = IsLandscape(w, h);
  const float height = canvas.y - bottom;
  if (engine::Camera* cam = boardCamera.get()) {
    // The viewport is in fractions of the screen, hence the divisions: a 720 column on a 960
    // canvas has a share of 0.75 and starts at 0.125.
    const float share = std::min(1.0f, width / canvasWidth);
    const float raised = bottom / canvas.y;
    if (landscape) {
      // The space left of the palette and the boosters' strip.
      const float side = (height - TOP_BAR_HEIGHT) / 6 + BOOSTER_BAR_HEIGHT;
      // At a height of 720 the side takes 98 + 152 = 250 units, so a width of 1280 leaves the
      // camera about 0.8 of the screen. The floor of 0.1 keeps the viewport from vanishing on a
      // nearly square screen.
      cam->viewport = {0, raised, std::max(0.1f, 1 - side / width), 1 - raised};
    } else {
      cam->viewport = {(1 - share) * 0.5f, raised, share, 1 - raised};
    }
  }
  if (board) board->SetPaletteAtSide(landscape);
  PlaceSide(landscape, width, height);
}

}  // namespace game
