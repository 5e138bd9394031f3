/*
 * Fills in the help controller's two callbacks, one gathering the positions of a number's
 * unpainted tiles and one moving the camera to a position.
 */
#include "game/board/help_connection.h"

#include "engine/core/ref.h"
#include "game/board/board.h"
#include "game/board/main_camera.h"
#include "game/board/tile.h"
#include "game/economy/help_controller.h"

namespace game {

void ConnectHelp(HelpController& help, Board& board, MainCamera& camera) {
  // No value means the board or the camera is gone; an empty list means the number has no
  // unpainted tiles.
  help.unpaintedTiles = [boardRef = engine::Ref<Board>(board), cameraRef = engine::Ref<MainCamera>(camera)](
                            int number) -> std::optional<std::vector<engine::Vec3>> {
    const Board* b = boardRef.get();
    if (!b || !cameraRef) return std::nullopt;
    std::vector<engine::Vec3> positions;
    for (const Tile* tile : b->tiles().UnpaintedTilesOf(number)) positions.push_back(b->TilePosition(*tile));
    return positions;
  };
  help.glideTo = [cameraRef = engine::Ref<MainCamera>(camera)](engine::Vec3 position) {
    if (MainCamera* c = cameraRef.get()) c->MoveToNotPaintTile(position);
  };
}

}  // namespace game
