/*
 * Makes one data set per level, in LevelKey order. Building only checks which files exist; images
 * are loaded when a set's `read` is called, so a damaged file shows up there, as a warning and an
 * empty result, and still counts as a picture.
 */
#include "app/scene/picture_sets.h"

#include <filesystem>

#include "app/scene/built_in_picture.h"
#include "engine/core/log.h"

namespace app {
namespace {

// 1-based positions of each level's video-locked pictures, in LevelKey order.
const std::vector<int> AD_LEVELS[game::LEVEL_COUNT] = {{7}, {9}, {9}, {9}, {9}, {9}};

// Stops at the first number that lacks either file: with pairs 1, 2 and 4 present the result is 2.
// The error code overload turns a missing folder into a count of 0 instead of an exception.
int CountPictures(const std::string& assetDir, std::string_view level) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(assetDir) / "pictures" / std::string(level);
  int n = 0;
  std::error_code ec;
  while (fs::is_regular_file(folder / (std::to_string(n + 1) + ".png"), ec) &&
         fs::is_regular_file(folder / (std::to_string(n + 1) + "_gray.png"), ec))
    ++n;
  return n;
}

}  // namespace

std::vector<game::LevelSpritesData> BuildPictureSets(const std::string& assetDir) {
  std::vector<game::LevelSpritesData> sets;
  for (int k = 0; k < game::LEVEL_COUNT; ++k) {
    game::LevelSpritesData set;
    set.LevelKey = static_cast<game::LevelKey>(k);
    // These positions start at 1 while `read` takes an index from 0, so position 7 is index 6.
    set.AdLevels = AD_LEVELS[k];
    const std::string level(game::LevelKeyName(set.LevelKey));
    set.count = CountPictures(assetDir, level);
    // Captures copies, because `level` ends with this loop pass and the reader outlives it. Index
    // 0 loads picture 1.
    set.read = [assetDir, level](int index) -> std::optional<game::LevelSpritesData::Pair> {
      std::string error;
      auto picture = LoadBuiltInPicture(assetDir, level, index + 1, error);
      if (!picture) {
        engine::Log::Warning("picture set " + level + ": " + error);
        return std::nullopt;
      }
      return game::LevelSpritesData::Pair{picture->color, picture->gray};
    };
    sets.push_back(std::move(set));
  }
  return sets;
}

}  // namespace app
