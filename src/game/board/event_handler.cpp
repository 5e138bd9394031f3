#include "game/board/event_handler.h"

#include "game/board/main_camera.h"
#include "game/core/game_state.h"

namespace game {

void EventHandler::OnBeginDrag(const engine::PointerEventData&) {
  if (mainCam) mainCam->OnBeginDrag();
}

void EventHandler::OnDrag(const engine::PointerEventData&) {
  if (mainCam) mainCam->OnDrag();
}

void EventHandler::OnEndDrag(const engine::PointerEventData&) {
  if (mainCam) mainCam->dragging = false;
}

// Every press that starts over the board ends here, tiles included, so this is where a stroke
// ends and the pan lock is lifted.
void EventHandler::OnPointerUp(const engine::PointerEventData&) {
  GameState::continuousPaint = false;
  if (mainCam) mainCam->isDragLocked = false;
}

}  // namespace game
