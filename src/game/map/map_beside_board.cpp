/*
 * Keeps the map view out of the way of the board screen: each late update sets the camera to the
 * opposite of the board's active state and closes open map windows.
 */
#include "game/map/map_beside_board.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/map/locked_level_window.h"
#include "game/map/map_window.h"

namespace game {

void MapBesideBoard::LateUpdate() {
  // The search by path repeats each frame until the board is found, then the reference is reused.
  if (!board_)
    if (engine::GameObject* root = scene().FindByPath("/BoardScreen"))
      board_ = engine::Ref<engine::GameObject>(root);
  const engine::GameObject* root = board_.get();
  const bool boardOpen = root && root->activeInHierarchy();
  if (engine::Camera* cam = camera.get(); cam && cam->enabled() == boardOpen) cam->SetEnabled(!boardOpen);
  if (!boardOpen) return;
  if (LockedLevelWindow* n = notice.get(); n && n->isOpen()) n->HideWindow();
  if (MapWindow* w = window.get(); w && w->isOpen()) w->Hide();
}

}  // namespace game
