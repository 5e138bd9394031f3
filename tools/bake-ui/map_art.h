#pragma once

#include <string>
#include <vector>

#include "catalogue.h"

namespace bakeui {

// One level's place on the map picture, in pixels from its top-left corner.
struct MapSpot {
  std::string level;        // the level's key name
  std::string displayName;  // what its label plate reads
  Vec2 position;
};

inline constexpr int MAP_WIDTH = 1080;
inline constexpr int MAP_HEIGHT = 1920;

std::vector<MapSpot> MapSpots();
// The map background, one marker per level, the locked-level shade and the name plate.
void AddMapArt(std::vector<UiAsset>& out);
bool WriteMapJson(const std::vector<UiAsset>& assets, const std::string& path);

}  // namespace bakeui
