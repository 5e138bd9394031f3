#include "game/board/tile_pooler.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/box_collider_2d.h"
#include "engine/render/text_label.h"
#include "game/board/tile.h"

namespace game {

void TilePooler::Start() {
  Reserve(poolAmount);
}

void TilePooler::Reserve(int count) {
  for (int i = gameObject().childCount(); i < count; ++i) CreateTile();
}

int TilePooler::pooledCount() const {
  return gameObject().childCount();
}

Tile* TilePooler::CreateTile() {
  // Made inactive and only then filled, so no component joins a group or the renderer until the
  // board places the tile.
  engine::GameObject& object = scene().CreateObject("Tile", &gameObject());
  object.SetActive(false);
  auto& collider = object.AddComponent<engine::BoxCollider2D>();
  collider.SetSize(tileTemplate.colliderSize);
  auto& label = object.AddComponent<engine::TextLabel>();
  label.SetFont(tileTemplate.font);
  label.SetCharacterHeight(tileTemplate.characterHeight);
  label.color = tileTemplate.labelColor;
  label.sortingOrder = tileTemplate.labelSortingOrder;
  auto& tile = object.AddComponent<Tile>();
  tile.numberText = &label;
  tile.textRenderer = &label;
  tile.highlight1 = tileTemplate.highlight1;
  tile.highlight2 = tileTemplate.highlight2;
  tile.errorColor = tileTemplate.errorColor;
  pooled_.emplace_back(&tile);
  return &tile;
}

// The last pooled child rather than the first: taking it off the end of the child list is O(1),
// and every pooled tile is as good as another.
Tile* TilePooler::GetPooledTile() {
  while (!pooled_.empty()) {
    Tile* tile = pooled_.back().get();
    if (tile && tile->gameObject().parent() == &gameObject()) return tile;
    pooled_.pop_back();
    // Most pooled tiles are out on a board: give back the list's room (halving keeps it O(1)).
    if (pooled_.capacity() > 64 && pooled_.size() < pooled_.capacity() / 4) pooled_.shrink_to_fit();
  }
  return CreateTile();
}

void TilePooler::FitLabel(engine::TextLabel& label) const {
  label.SetCharacterHeight(tileTemplate.characterHeight);
  const float width = label.LocalRect().width;
  if (width > tileTemplate.maxLabelWidth)
    label.SetCharacterHeight(tileTemplate.characterHeight * tileTemplate.maxLabelWidth / width);
}

void TilePooler::FreeTile(Tile* tile) {
  if (!tile) return;
  engine::GameObject& object = tile->gameObject();
  object.SetActive(false);
  if (object.parent() != &gameObject()) {
    object.SetParent(&gameObject(), false);
    pooled_.emplace_back(tile);
  }
}

}  // namespace game
