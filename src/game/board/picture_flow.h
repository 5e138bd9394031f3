#pragma once

#include <functional>

namespace engine {
class Scene;
}  // namespace engine

namespace game {

// What the board asks of the picture flow above it (the game controller, in game/library): the
// completion of a finished picture and the way back home. The flow adds itself to the scene as
// this service (ProvidePictureFlow in game/library); a board without one stays where it is.
class PictureFlow {
 public:
  // GameController.OnComplete(delay, doubleOpen) and GameController.OnMainBackClick(isBack).
  std::function<void(float delay, bool doubleOpen)> complete;
  std::function<void(bool isBack)> backHome;

  // Through the scene's flow, when it has one.
  static void Complete(engine::Scene& scene, float delay, bool doubleOpen);
  static void BackHome(engine::Scene& scene, bool isBack);
};

}  // namespace game
