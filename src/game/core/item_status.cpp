/*
 * Reads and writes one status text per picture through Platform's store. Without a store, reading
 * quietly gives NONE while writing logs an error and drops the value.
 */
#include "game/core/item_status.h"

#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "game/core/platform.h"
#include "game/core/pref_keys.h"

namespace game {

std::string ItemStatus::Read(std::string_view pictureName) {
  engine::Prefs* prefs = Platform::prefs();
  if (!prefs) return std::string(NONE);
  return prefs->GetString(keys::ItemStatus(pictureName), NONE);
}

void ItemStatus::Write(std::string_view pictureName, std::string_view status) {
  engine::Prefs* prefs = Platform::prefs();
  if (!prefs) {
    engine::Log::Error("ItemStatus: no preference store bound");
    return;
  }
  // The text is stored as given, not checked against the three constants.
  prefs->SetString(keys::ItemStatus(pictureName), status);
}

}  // namespace game
