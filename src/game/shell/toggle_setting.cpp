/*
 * Reads and writes on/off settings in the platform's store; without a store, reads give the
 * default and writes do nothing.
 */
#include "game/shell/toggle_setting.h"

#include "engine/store/prefs.h"
#include "game/core/platform.h"

namespace game::toggle_setting {

bool Read(std::string_view key, int defaultValue) {
  engine::Prefs* prefs = Platform::prefs();
  // Only 1 counts as on: a stored 2 reads as off.
  return (prefs ? prefs->GetInt(key, defaultValue) : defaultValue) == 1;
}

void Write(std::string_view key, bool value) {
  if (engine::Prefs* prefs = Platform::prefs()) prefs->SetInt(key, value ? 1 : 0);
}

void Save() {
  if (engine::Prefs* prefs = Platform::prefs()) prefs->Save();
}

}  // namespace game::toggle_setting
