/*
 * Forwards the board's requests to the scene's flow service, and does nothing when the service or
 * the callback asked for is unset.
 */
#include "game/board/picture_flow.h"

#include "engine/core/scene.h"

namespace game {

void PictureFlow::Complete(engine::Scene& scene, float delay, bool doubleOpen) {
  if (const PictureFlow* flow = scene.GetService<PictureFlow>(); flow && flow->complete)
    flow->complete(delay, doubleOpen);
}

void PictureFlow::BackHome(engine::Scene& scene, bool isBack) {
  if (const PictureFlow* flow = scene.GetService<PictureFlow>(); flow && flow->backHome)
    flow->backHome(isBack);
}

}  // namespace game
