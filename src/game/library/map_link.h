#pragma once

#include <string>

#include "game/map/level_key.h"

namespace game {

class Level;
class MapController;

// The renovation map as the library sees it. The map controller may be missing from the scene;
// then the first level is current, never complete, and has no scene.
namespace map_link {

// The live map controller, or none (without the error line of MapController::Instance()).
MapController* Map();
LevelKey CurrentLevelKey();
std::string CurrentLevelName();
Level* CurrentLevel();
bool LevelIsComplete();

}  // namespace map_link
}  // namespace game
