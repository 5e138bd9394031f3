/*
 * An entry that starts with a level's name and '_' is looked up in that level's set or the cache
 * folder; the rest, and cache misses, are sought whole in the data folder. Files count only when
 * both the colour and the gray image load.
 */
#include "game/library/own_work_images.h"

#include <charconv>

#include "game/shell/local_picture.h"

namespace game {
namespace {

std::optional<OwnWorkImages> FromFiles(std::string_view name, const std::string& folder) {
  OwnWorkImages images;
  images.color = LocalPicture::Load(folder, LocalPicture::ColorFile(name), nullptr);
  if (!images.color) return std::nullopt;
  images.gray = LocalPicture::Load(folder, LocalPicture::GrayFile(name), nullptr);
  if (!images.gray) return std::nullopt;
  return images;
}

}  // namespace

std::optional<OwnWorkImages> FindOwnWorkImages(std::string_view entry, std::vector<LevelSpritesData>& sets,
                                               const std::string& dataFolder,
                                               const std::string& cacheFolder) {
  for (LevelSpritesData& set : sets) {
    const std::string_view level = LevelKeyName(set.LevelKey);
    if (entry.size() <= level.size() + 1 || !entry.starts_with(level) || entry[level.size()] != '_') continue;
    const std::string_view item = entry.substr(level.size() + 1);
    int number = 0;
    auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), number);
    // The whole rest must be a number: "12" asks for PictureAt(11), while "12a" or "0" goes to the
    // cache folder. A number without a picture ends the search, with no look into the files.
    if (ec == std::errc() && end == item.data() + item.size() && number >= 1) {
      if (auto pair = set.PictureAt(number - 1)) return OwnWorkImages{pair->first, pair->second};
      return std::nullopt;
    }
    if (auto cached = FromFiles(item, cacheFolder)) return cached;
  }
  return FromFiles(entry, dataFolder);
}

}  // namespace game
