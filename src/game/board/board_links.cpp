/*
 * Looks up the tile template afresh on each call.
 */
#include "game/board/board_links.h"

#include "game/board/tile_pooler.h"

namespace game {

const TileTemplate& BoardLinks::tileLook() const {
  // Static, so the returned reference outlives the call.
  static const TileTemplate fallback;
  return tilePooler ? tilePooler->tileTemplate : fallback;
}

}  // namespace game
