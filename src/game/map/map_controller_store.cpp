// MapController's stored values: the current level's name and each level's state under its name.
#include "engine/store/prefs.h"
#include "game/core/item_status.h"
#include "game/core/picture_name.h"
#include "game/core/platform.h"
#include "game/map/map_controller.h"

namespace game {
// With no preference store this reports no saved level, the same answer as for a missing key.
bool MapController::HasKeyCurrentLevel() {
  engine::Prefs* prefs = Platform::prefs();
  return prefs && prefs->HasKey(KEY_CURRENT_LEVEL);
}

std::string MapController::LoadKeyCurrentLevel() {
  engine::Prefs* prefs = Platform::prefs();
  return prefs ? prefs->GetString(KEY_CURRENT_LEVEL) : std::string();
}

// The level is stored by name rather than by number, and flushed at once by Save.
void MapController::SaveCurrentLevel(LevelKey key) {
  if (engine::Prefs* prefs = Platform::prefs()) {
    prefs->SetString(KEY_CURRENT_LEVEL, LevelKeyName(key));
    prefs->Save();
  }
}

// A missing key or a missing store reads as 0 and so gives Disable.
StateLevel MapController::LoadStateLevel(LevelKey key) {
  engine::Prefs* prefs = Platform::prefs();
  const int stored = prefs ? prefs->GetInt(LevelKeyName(key), 0) : 0;
  // The game writes 0, 1 or 2 only.
  if (stored <= 0) return StateLevel::Disable;
  return stored == 1 ? StateLevel::Active : StateLevel::Complete;
}

// The bare level name is the key, and the enum's own number is the value, so those numbers must
// stay in step with the mapping in LoadStateLevel.
void MapController::SaveStateLevel(LevelKey key, StateLevel state) {
  if (engine::Prefs* prefs = Platform::prefs()) {
    prefs->SetInt(LevelKeyName(key), static_cast<int>(state));
    prefs->Save();
  }
}

// Picture numbers start at 1, so a count of 3 reads pictures "1", "2" and "3"; a count of 0 or
// less gives 0.
int MapController::CountCompletePictures(LevelKey levelKey, int count) {
  const std::string level(LevelKeyName(levelKey));
  int finished = 0;
  for (int n = 1; n <= count; ++n)
    if (ItemStatus::Read(PictureName::Library(level, std::to_string(n))) == ItemStatus::COMPLETE) ++finished;
  return finished;
}

}  // namespace game
