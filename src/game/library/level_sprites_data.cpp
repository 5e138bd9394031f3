/*
 * Serves a level's built-in pictures, either all kept in memory after Load or read singly through
 * the `read` hook.
 */
#include "game/library/level_sprites_data.h"

namespace game {

void LevelSpritesData::Load() {
  if (loaded_) return;
  // Set before the hook is checked, so a set without one also counts as loaded, with empty
  // entries.
  loaded_ = true;
  const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
  ColorImages.assign(n, {});
  GrayImages.assign(n, {});
  if (!read) return;
  for (std::size_t i = 0; i < n; ++i) {
    if (auto pair = read(static_cast<int>(i))) {
      ColorImages[i] = std::move(pair->first);
      GrayImages[i] = std::move(pair->second);
    }
  }
}

std::optional<LevelSpritesData::Pair> LevelSpritesData::PictureAt(int index) {
  if (index < 0 || index >= count) return std::nullopt;
  const auto i = static_cast<std::size_t>(index);
  // Once loaded, a picture that failed to read stays missing and is not tried again.
  if (loaded_) {
    if (i >= ColorImages.size() || !ColorImages[i] || !GrayImages[i]) return std::nullopt;
    return Pair{ColorImages[i], GrayImages[i]};
  }
  return read ? read(index) : std::nullopt;
}

}  // namespace game
