#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/image/texture.h"
#include "game/map/level_key.h"

namespace game {

// The built-in pictures of one map level, in library order: picture i (0-based) is item "i + 1".
// The sprites are read from the assets when first needed, so that starting the game decodes only
// the pictures it shows.
struct LevelSpritesData {
  using Pair = std::pair<engine::Sprite, engine::Sprite>;

  game::LevelKey LevelKey = game::LevelKey::JapanHome;
  // 1-based positions of the pictures locked behind a rewarded video.
  std::vector<int> AdLevels;
  // Filled by Load(); an entry stays empty when its picture cannot be read.
  std::vector<engine::Sprite> ColorImages, GrayImages;

  // Scene data: how many pictures the level has, and how to read picture `index`.
  int count = 0;
  // Scene data: each picture's name (what the library's search finds it by) and its version (a
  // redrawn picture's is raised, so progress saved on the old drawing is not applied to it).
  std::vector<std::string> names;
  std::vector<int> versions;
  std::function<std::optional<Pair>(int index)> read;

  // Reads every picture once; later calls do nothing.
  void Load();
  bool loaded() const { return loaded_; }
  // Picture `index` (0-based), read on its own when the set is not loaded; none when missing.
  std::optional<Pair> PictureAt(int index);

 private:
  bool loaded_ = false;
};

}  // namespace game
