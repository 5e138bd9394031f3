#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// GameMaster: the one master object of the game, which lives as long as the scene.
// BaseController makes it from its template; a second one removes its own object.
class GameMaster : public engine::Component {
 public:
  GameMaster() { DisableUpdates(); }

  static inline engine::Ref<GameMaster> instance;

 protected:
  void Awake() override;
};

}  // namespace game
