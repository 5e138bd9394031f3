#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "game/shell/singleton.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

namespace game {

// The flight of a finished palette cell off the bar.
class AnimationController : public Singleton<AnimationController> {
 public:
  // Finished cells are moved under this object, out of the scroll content.
  engine::Ref<engine::GameObject> parentGridDelete;
  // Where a cell may fly to; one is picked at random per flight.
  std::vector<engine::Ref<engine::GameObject>> finisGridPositions;
  std::shared_ptr<engine::AudioClip> gridSound;

  static constexpr float ROTATE_TIME = 1.0f;
  static constexpr float MOVE_TIME = 1.5f;
  static constexpr float HIDE_DELAY = 1.5f;

  AnimationController() { DisableUpdates(); }

  void ShowAnimGridDelete(engine::GameObject* grid);
};

}  // namespace game
