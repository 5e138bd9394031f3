/*
 * Answers lookups of board tiles by position, index or name straight from the board's tile store,
 * keeping no copy of its own. Lookups by point or name give a tile index, or -1 when nothing
 * matches, and ElementAt describes that index afresh on each call.
 */
#include "game/board/board_tile_names.h"

#include <charconv>
#include <string>

#include "game/board/board.h"
#include "game/board/tile.h"
#include "game/board/tile_store.h"

namespace game {

int BoardTileNames::ElementCount() const {
  return board ? board->tiles().count() : 0;
}

int BoardTileNames::ElementUnder(engine::Vec2 local) const {
  const Tile* tile = board ? board->tiles().TileUnderLocal(local) : nullptr;
  return tile ? tile->index : -1;
}

// The board must exist and the index be below ElementCount(); neither is checked here.
engine::NamedElements::Element BoardTileNames::ElementAt(int index) const {
  const Tile& tile = *board->tiles().all()[static_cast<std::size_t>(index)];
  Element e;
  e.name = "Tile_" + std::to_string(tile.x) + "_" + std::to_string(tile.y);
  e.activeSelf = !tile.isPainted;
  e.localPosition = board->tiles().TileLocalPosition(tile);
  e.localRect = engine::Rect{-Tile::size * 0.5f, -Tile::size * 0.5f, Tile::size, Tile::size};
  e.text = std::to_string(tile.number);
  return e;
}

// "Tile_X_Y": the tile of picture pixel (X, Y).
int BoardTileNames::FindElement(std::string_view name) const {
  if (!board || !name.starts_with("Tile_")) return -1;
  name.remove_prefix(5);
  const auto bar = name.find('_');
  if (bar == std::string_view::npos) return -1;
  int x = 0, y = 0;
  const auto [xEnd, xError] = std::from_chars(name.data(), name.data() + bar, x);
  const auto [yEnd, yError] = std::from_chars(name.data() + bar + 1, name.data() + name.size(), y);
  // Both numbers must use up their whole part of the name: "3_7x" parses as 3 and 7 but stops
  // short of the end, so it is refused.
  if (xError != std::errc{} || yError != std::errc{} || xEnd != name.data() + bar ||
      yEnd != name.data() + name.size())
    return -1;
  // Only the name the tile goes by: no leading zeros or signs.
  if (std::to_string(x) + "_" + std::to_string(y) != name) return -1;
  const Tile* tile = board->tiles().TileAt(x, y);
  return tile ? tile->index : -1;
}

}  // namespace game
