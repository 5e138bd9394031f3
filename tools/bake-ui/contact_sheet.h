#pragma once

#include <string>
#include <vector>

#include "catalogue.h"

namespace bakeui {

struct Baked {
  const UiAsset* asset;
  RgbaImage image;
};

// One sheet with every baked image at its own size and its name, the nine-slice images also
// stretched to a wider size, and the map shrunk beside its markers: a page to judge the art by.
RgbaImage ContactSheet(const std::vector<Baked>& ui, const std::vector<Baked>& map,
                       const std::string& fontDir);

// The map as the window shows it: every marker on its spot with its plate and name.
RgbaImage ComposedMap(const std::vector<Baked>& map, const std::string& fontDir);

}  // namespace bakeui
