#include "game/board/board.h"
#include "game/core/play_options.h"

namespace game {

namespace {

constexpr engine::Color HIGH_CONTRAST_OUTLINE = engine::Color::FromBytes(62, 54, 74);
// The numbers show from this share of the zoom range on (0 at the fit, 1 fully in).
constexpr float LABELS_FROM = 0.15f;
constexpr float LARGE_LABELS_FROM = 0.04f;
// Larger numbers also show at this many times the size up to which numbers show.
constexpr float LARGE_LABELS_SIZE = 1.6f;

}  // namespace

engine::Color Board::OutlineColor() const {
  return PlayOptions::Of(scene()).highContrast() ? HIGH_CONTRAST_OUTLINE : backColor;
}

bool Board::LabelsShowAt(float zoomFraction, float orthographicSize) const {
  if (PlayOptions::Of(scene()).largeNumbers())
    return zoomFraction > LARGE_LABELS_FROM && orthographicSize < markedOrthographicSize * LARGE_LABELS_SIZE;
  return zoomFraction > LABELS_FROM && orthographicSize < markedOrthographicSize;
}

}  // namespace game
