#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/texture.h"
#include "game/library/level_sprites_data.h"

namespace game {

struct OwnWorkImages {
  engine::Sprite color, gray;
};

// The two images of an entry of the player's own works (a picture name), whatever kind of
// picture it is, tried in this order:
//   LEVEL_N          built-in picture N of any level, from that level's set
//   LEVEL_ITEM       a catalogue picture: the files of its item name ITEM in the cache folder
//   NAME             a picture made from a photo: "colorImage_" / "grayImage_" + NAME + ".png" in
//                    the data folder
// None when no kind has both images.
std::optional<OwnWorkImages> FindOwnWorkImages(std::string_view entry, std::vector<LevelSpritesData>& sets,
                                               const std::string& dataFolder, const std::string& cacheFolder);

}  // namespace game
