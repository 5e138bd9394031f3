#include "game/board/board.h"
#include "game/board/board_fit.h"
#include "game/board/board_layers.h"
#include "game/board/board_links.h"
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

engine::Color BoardLayers::OutlineColor() const {
  return PlayOptions::Of(board_.scene()).highContrast() ? HIGH_CONTRAST_OUTLINE : links_.backColor;
}

bool BoardLayers::LabelsShowAt(float zoomFraction, float orthographicSize) const {
  if (PlayOptions::Of(board_.scene()).largeNumbers())
    return zoomFraction > LARGE_LABELS_FROM &&
           orthographicSize < fit_.markedOrthographicSize() * LARGE_LABELS_SIZE;
  return zoomFraction > LABELS_FROM && orthographicSize < fit_.markedOrthographicSize();
}

}  // namespace game
