#pragma once

#include <cstdint>
#include <span>

namespace game {

// Two colours are similar when |dr| + |dg| + |db| < 61 (alpha takes no part).
bool IsColorSimilar(const std::uint8_t* color1, const std::uint8_t* color2);

// Merges similar colours of a grid in place: RGBA pixels, bottom row first, `width` per row.
// Each pixel i in order, except transparent black and opaque white:
//   - of its neighbours i - 1 (the last pixel of the row below, for a row's first pixel) and
//     i - width, the one of smallest |dr| + |dg| + |db| (i - 1 on a tie) gives its colour, all four
//     channels, when that sum is at most 60;
//   - otherwise the nearest earlier pixel j <= i - 2 with a similar colour gives it; with none the
//     pixel keeps its colour.
// Earlier pixels are read with the colours they already took. The backward search is indexed by
// colour, so a grid whose pixels all search far back costs about as much as one that never does.
void MergeSimilarColors(std::span<std::uint8_t> pixels, int width);

// The same rule step by step, the search walking back pixel by pixel: quadratic at worst. Kept as
// the plain reading against which the indexed search is checked and measured.
void MergeSimilarColorsStepByStep(std::span<std::uint8_t> pixels, int width);

}  // namespace game
