#include "game/shell/game_master.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace game {

void GameMaster::Awake() {
  if (!instance) {
    instance = engine::Ref<GameMaster>(this);
  } else if (instance.get() != this) {
    // Deactivated first so nothing on the duplicate starts before it goes.
    gameObject().SetActive(false);
    scene().Destroy(gameObject());
    return;
  }
  // The game has a single scene that is never unloaded, so surviving scene loads asks nothing
  // of this object: it lives as long as the scene.
}

}  // namespace game
