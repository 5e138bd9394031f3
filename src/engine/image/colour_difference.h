#pragma once

#include <cstdint>

namespace engine {

// How far apart two colours look: CIEDE2000 in CIELAB (D65), the distance that tracks what people
// tell apart far better than a plain Lab distance, above all among pale and among saturated
// colours. The content checks and the picture baker measure palettes with it.
struct Lab {
  double l, a, b;
};

// An opaque colour packed as 0xRRGGBBAA (alpha is ignored).
Lab ToLab(std::uint32_t rgba);

// CIEDE2000 (Sharma, Wu and Dalal's formulation), with kL = kC = kH = 1.
double DeltaE2000(const Lab& p, const Lab& q);

}  // namespace engine
