#pragma once

#include <cstdint>
#include <vector>

#include "raster.h"

namespace bake {

struct PaletteOptions {
  int colours = 8;
  // Colours closer than this (CIE76 delta E in Lab) are merged: two numbers that look alike are
  // a trap for the player.
  float minDeltaE = 11.0f;
  // The same in CIEDE2000, which tells pale and saturated colours apart as people do (the content
  // tests ask for 5 between any two colours of a picture; a little more here for rounding).
  float minDeltaE2000 = 5.2f;
  // Colours with fewer tiles are folded into their nearest neighbour.
  int minTiles = 3;
};

struct Reduced {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // straight, top-down, alpha 0 or 255 only
  int colours = 0;
  int tiles = 0;
};

// Alpha to 0 or 255, colours reduced by median cut to at most `colours`, then near-identical
// colours merged, as far as it takes: afterwards no two colours are closer than `minDeltaE` (Lab)
// or `minDeltaE2000` (CIEDE2000).
// Opaque white is moved to (250, 250, 250) so white areas stay paintable tiles.
Reduced ReduceColours(const Image& picture, const PaletteOptions& options);

// ReduceColours with the colour target raised step by step (up to `maxColours`) while merging
// leaves fewer than `minColours`: a subject of few, close shades needs a finer first cut to
// keep enough colours that are still clearly different.
Reduced ReduceColoursAtLeast(const Image& picture, PaletteOptions options, int minColours, int maxColours);

// The gray twin: luma as opaque gray where the colour pixel is opaque, transparent elsewhere.
std::vector<std::uint8_t> GrayTwin(const Reduced& picture);

}  // namespace bake
