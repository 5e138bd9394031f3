/*
 * Builds the store keys that contain a picture, level, item, page or action name by joining it to
 * a fixed prefix or suffix.
 */
#include "game/core/pref_keys.h"

namespace game::keys {
namespace {

// The third part defaults to empty, which adds nothing to two-part keys.
std::string Join(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string key;
  key.reserve(a.size() + b.size() + c.size());
  key.append(a).append(b).append(c);
  return key;
}

}  // namespace

std::string ItemStatus(std::string_view pictureName) {
  return Join(ITEM_STATUS_PREFIX, pictureName);
}
std::string GameProgress(std::string_view pictureName) {
  return Join(GAME_PROGRESS_PREFIX, pictureName);
}

std::string PictureVersion(std::string_view pictureName) {
  return std::string(PICTURE_VERSION_PREFIX) + std::string(pictureName);
}
std::string IsBuy(std::string_view levelName, std::string_view itemName) {
  // Level "JapanHome" and item "5" give "IsBuyJapanHome5".
  return Join(IS_BUY_PREFIX, levelName, itemName);
}
std::string AdUnlocked(std::string_view itemName, std::string_view levelName) {
  // The same pair gives "adUnlocked_5JapanHome"; swapped arguments would miss the stored flag.
  return Join(AD_UNLOCKED_PREFIX, itemName, levelName);
}
std::string LikePage(std::string_view pageId) {
  return Join(LIKE_PAGE_PREFIX, pageId);
}
std::string ActionTime(std::string_view action) {
  // "show_ads" becomes "show_ads_time".
  return Join(action, ACTION_TIME_SUFFIX);
}

}  // namespace game::keys
