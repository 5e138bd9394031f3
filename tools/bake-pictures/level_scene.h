#pragma once

#include <map>
#include <string>

#include "manifest.h"
#include "palette.h"

namespace bake {

// The world the map camera shows: its full view is centred at (4, 8) with orthographic size 8,
// which on a 9:16 portrait screen spans x -0.5 .. 8.5 and y 0 .. 16. The backdrop covers a
// little more sideways so that narrower or wider screens still see only the scene.
struct World {
  static constexpr float MIN_X = -1, MAX_X = 9, MIN_Y = 0, MAX_Y = 16;
  static constexpr float VIEW_X = 4, VIEW_Y = 8, VIEW_SIZE = 8;
};

// Writes assets/levels/<Level>/scene.json and backdrop.png, and the preview of the finished scene.
// `pictures` maps each picture number to its baked image.
bool WriteLevelScene(const LevelSpec& level, const std::map<int, const Reduced*>& pictures,
                     const std::string& levelDir, const std::string& previewPath,
                     const std::string& numberedPreviewPath, std::string& error);

}  // namespace bake
