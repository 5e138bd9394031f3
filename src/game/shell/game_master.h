#pragma once

#include "game/shell/singleton.h"

namespace game {

// GameMaster: the one master object of the game, which lives as long as the scene.
// BaseController makes it from its template; a second one removes its own object. The game has a
// single scene that is never unloaded, so surviving scene loads asks nothing more of it.
class GameMaster : public Singleton<GameMaster> {
 public:
  GameMaster() { DisableUpdates(); }
};

}  // namespace game
