#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// The component of the persistent master object that BaseController makes from its template.
// Only one lives: a second one removes its own object.
class GameMaster : public engine::Component {
 public:
  GameMaster() { DisableUpdates(); }

  static inline engine::Ref<GameMaster> instance;

 protected:
  void Awake() override;
};

}  // namespace game
