#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {
class Board;
}  // namespace game

namespace game {

// Lays the board screen out for the screen's shape. Portrait: a phone-shaped column, at most 9:16
// wide and centred, the palette's six cells along the bottom with the boosters' strip above them.
// Landscape (wider than high): the whole width, the palette a column of six cells at the right
// edge under the top bar, the boosters' strip standing beside it, and the board's camera covering
// the space left of them, so the board takes the free width.
// The column stands on the advert banner's place, kept free whether or not a banner has arrived:
// the banner never covers the palette, and the board never jumps under a finger when one loads.
// Each frame it sizes the column rectangle, the board camera's viewport, the strip under the
// banner and what rides on the palette's height (the booster row), so a resized window stays right.
class BoardColumn : public engine::Component {
 public:
  // Widest column, in canvas units (a 9:16 screen is 720 units wide).
  static constexpr float MAX_WIDTH = 720;
  // Heights the board keeps clear of at its fitted zoom: the top bar (back button, progress bar)
  // and the booster buttons, in canvas units.
  static constexpr float TOP_BAR_HEIGHT = 132;
  static constexpr float BOOSTER_SIZE = 116;
  static constexpr float BOOSTER_SPACING = 10;
  // Gap between the palette bar's top and the booster row.
  static constexpr float BOOSTER_GAP = 18;
  // The solid strip under the booster row: the gap, the buttons and the gap again.
  static constexpr float BOOSTER_BAR_HEIGHT = 2 * BOOSTER_GAP + BOOSTER_SIZE;

  engine::Ref<engine::RectTransform> column;
  engine::Ref<engine::Camera> boardCamera;
  engine::Ref<engine::RectTransform> boosterRow;
  engine::Ref<engine::RectTransform> boosterBar;
  // The palette's strip ("BottomButtons"), and the board, told where its palette stands.
  engine::Ref<engine::RectTransform> palette;
  engine::Ref<game::Board> board;
  // The banner's strip (found by its path when unset; it is built after the board screen).
  engine::Ref<engine::RectTransform> banner;
  // Fills the banner's place while no banner shows.
  engine::Ref<engine::RectTransform> bannerSpace;
  // The two panels either side of the column (left, right).
  std::vector<engine::Ref<engine::RectTransform>> beside;
  static constexpr const char* BANNER_PATH = "/Banner/Strip";

  // The column's width for a screen of this many pixels.
  static float WidthFor(float screenWidth, float screenHeight);
  static bool IsLandscape(float screenWidth, float screenHeight) { return screenWidth > screenHeight; }
  // Canvas units kept free at the bottom for the banner.
  float BannerHeight();

  // Sizes everything for the current screen at once (before the board loads, which reads them).
  void Apply();

 protected:
  void Update() override { Apply(); }

 private:
  void PlaceSide(bool landscape, float width, float height);
};

}  // namespace game
