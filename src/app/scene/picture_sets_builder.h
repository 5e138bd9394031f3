#pragma once

#include <string>
#include <vector>

#include "game/library/level_sprites_data.h"

namespace app {

// The built-in picture sets of the six levels (assets/pictures/LEVEL/N.png and N_gray.png, N from
// 1 while both files exist), with the pictures each level locks behind a rewarded video. The
// sprites are read when a set is first needed.
std::vector<game::LevelSpritesData> BuildPictureSets(const std::string& assetDir);

}  // namespace app
