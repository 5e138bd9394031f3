#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace game {

// Adds the board's PictureFlow to the scene, bound to the live game controller (looked up at each
// call): a finished picture goes to GameController.OnComplete, the board's back key to
// GameController.OnMainBackClick.
void ProvidePictureFlow(engine::Scene& scene);

}  // namespace game
