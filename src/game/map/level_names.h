#pragma once

#include <string_view>

#include "engine/i18n/message.h"
#include "game/map/level_key.h"

namespace game {

// What the player reads for a level. Stored keys and picture names keep LevelKeyName whatever the
// language; these are shown instead.
//   LevelKeyText  the level as the locked-level notice names it: its key in English ("SeaTower")
//   LevelTitle    the level's label on the map: "Sea Tower"
engine::MessageText LevelKeyText(LevelKey key);
engine::MessageText LevelTitle(LevelKey key);

// The notice's text for a key name, or the name itself for a text that names no level.
engine::Message LevelKeyTextFor(std::string_view name);

}  // namespace game
