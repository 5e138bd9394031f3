/*
 * Hands out tile records from a stack of waiting ones, making a new record only when none waits,
 * and takes them back reset.
 */
#include "game/board/tile_pooler.h"

#include "game/board/tile.h"

namespace game {

void TilePooler::Start() {
  Reserve(poolAmount);
}

void TilePooler::Reserve(int count) {
  for (int i = pooledCount(); i < count; ++i) CreateTile();
}

Tile* TilePooler::CreateTile() {
  Tile& tile = records_.emplace_back();
  waiting_.push_back(&tile);
  return &tile;
}

Tile* TilePooler::GetPooledTile() {
  if (waiting_.empty()) CreateTile();
  Tile* tile = waiting_.back();
  waiting_.pop_back();
  tile->pooled = false;
  return tile;
}

void TilePooler::FreeTile(Tile* tile) {
  // The pooled test keeps a tile from entering waiting_ twice; assigning Tile{} sets pooled again
  // and drops the board pointer.
  if (!tile || tile->pooled) return;
  *tile = Tile{};
  waiting_.push_back(tile);
}

engine::NamedElements::Element TilePooler::ElementAt(int) const {
  return {"Tile", false, {}, std::nullopt, std::string()};
}

int TilePooler::FindElement(std::string_view name) const {
  return name == "Tile" && !waiting_.empty() ? 0 : -1;
}

}  // namespace game
