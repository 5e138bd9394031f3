/*
 * Builds one picture set per level by probing the asset folder and reading the level's index file.
 * The count is found first, because it sizes the name and version lists and bounds the numbers the
 * index may use. No image is decoded here: each set carries a reader that loads a pair when it is
 * called.
 */
#include "app/scene/picture_sets_builder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/scene/built_in_picture.h"
#include "engine/core/log.h"

namespace app {
namespace {

// 1-based positions of each level's video-locked pictures, in LevelKey order.
const std::vector<int> AD_LEVELS[game::LEVEL_COUNT] = {{7}, {9}, {9}, {9}, {9}, {9}};

int CountPictures(const std::string& assetDir, std::string_view level) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(assetDir) / "pictures" / std::string(level);
  int n = 0;
  std::error_code ec;
  // Counting stops at the first number that lacks either file: with 1, 2 and 4 on disk the result
  // is 2. The error code keeps a missing folder from throwing, so its count is 0.
  while (fs::is_regular_file(folder / (std::to_string(n + 1) + ".png"), ec) &&
         fs::is_regular_file(folder / (std::to_string(n + 1) + "_gray.png"), ec))
    ++n;
  return n;
}

// The level's pictures.txt ("N VERSION NAME" per line, baked with the pictures): each picture's
// name for the search and its version. A picture the file does not list is at version 1, unnamed.
void ReadPictureIndex(const std::string& assetDir, std::string_view level, game::LevelSpritesData& set) {
  set.names.assign(static_cast<std::size_t>(set.count), std::string());
  set.versions.assign(static_cast<std::size_t>(set.count), 1);
  std::ifstream in(std::filesystem::path(assetDir) / "pictures" / std::string(level) / "pictures.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    int number = 0, version = 1;
    // A malformed or out-of-range line is skipped and reading goes on: with a count of 12, "13 1
    // Cat" is ignored. If a number appears twice, the later line wins.
    if (!(words >> number >> version) || number < 1 || number > set.count || version < 1) continue;
    std::string name;
    // The rest of the line is the name, inner spaces included. A line "3 2" still sets version 2
    // and leaves the name empty.
    std::getline(words >> std::ws, name);
    set.names[static_cast<std::size_t>(number - 1)] = name;
    set.versions[static_cast<std::size_t>(number - 1)] = version;
  }
}

}  // namespace

std::vector<game::LevelSpritesData> BuildPictureSets(const std::string& assetDir) {
  std::vector<game::LevelSpritesData> sets;
  for (int k = 0; k < game::LEVEL_COUNT; ++k) {
    game::LevelSpritesData set;
    set.LevelKey = static_cast<game::LevelKey>(k);
    set.AdLevels = AD_LEVELS[k];
    const std::string level(game::LevelKeyName(set.LevelKey));
    set.count = CountPictures(assetDir, level);
    ReadPictureIndex(assetDir, level, set);
    // The reader holds its own copies of the folder and level, so it stays valid after this
    // function returns. Its index starts at 0 and the files at 1, so index 0 reads 1.png.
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
