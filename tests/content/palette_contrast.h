#pragma once

// How far apart the palette colours of a picture look (CIEDE2000).

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/image/colour_difference.h"

namespace content_check {

using engine::DeltaE2000;
using engine::Lab;
using engine::ToLab;

// The smallest CIEDE2000 distance between two colours of the set (a huge number for fewer than two).
inline double ClosestPair(const std::set<std::uint32_t>& colours) {
  std::vector<Lab> labs;
  for (std::uint32_t c : colours) labs.push_back(ToLab(c));
  double best = 1e9;
  for (std::size_t i = 0; i < labs.size(); ++i)
    for (std::size_t j = i + 1; j < labs.size(); ++j) best = std::min(best, DeltaE2000(labs[i], labs[j]));
  return best;
}

}  // namespace content_check
