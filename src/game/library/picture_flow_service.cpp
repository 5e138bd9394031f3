/*
 * Builds a PictureFlow whose two callbacks look up the game controller when they run and do
 * nothing if there is none, then hands ownership of it to the scene.
 */
#include "game/library/picture_flow_service.h"

#include <memory>

#include "engine/core/scene.h"
#include "game/board/picture_flow.h"
#include "game/library/game_controller.h"

namespace game {

void ProvidePictureFlow(engine::Scene& scene) {
  auto flow = std::make_unique<PictureFlow>();
  flow->complete = [](float delay, bool doubleOpen) {
    if (GameController* controller = GameController::TryInstance()) controller->OnComplete(delay, doubleOpen);
  };
  flow->backHome = [](bool isBack) {
    if (GameController* controller = GameController::TryInstance()) controller->OnMainBackClick(isBack);
  };
  scene.AddService(std::move(flow));
}

}  // namespace game
