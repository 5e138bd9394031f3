#pragma once

#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/named_elements.h"
#include "engine/math/vec.h"
#include "game/board/tile.h"

namespace engine {
class Font;
}  // namespace engine

namespace game {

// What every tile of a board shares: the look of its label and of the highlight and mark layers.
struct TileTemplate {
  std::shared_ptr<engine::Font> font;
  float characterHeight = 0.06f;
  // The widest a label's ink may be, in world units (a tile is 0.1 across): longer numbers are
  // drawn smaller so that they keep inside their tile.
  float maxLabelWidth = 0.086f;
  engine::Color labelColor{0.25f, 0.25f, 0.25f, 1};
  // Above the cover (1) and highlight (2) layers, below the error layer (4).
  int labelSortingOrder = 3;
  engine::Color highlight1{0.45f, 0.45f, 0.45f, 0.55f};
  engine::Color highlight2{0.55f, 0.55f, 0.55f, 0.45f};
  engine::Color errorColor{0.9f, 0.15f, 0.15f, 0.6f};
};

// Keeps the tile records of boards that were left, so that opening another board reuses them
// instead of allocating tens of thousands of tiles again. Records never move: a board holds
// pointers to them. Scripts see the waiting tiles as inactive "Tile" children of the pool.
class TilePooler : public engine::Component, public engine::NamedElements {
 public:
  TileTemplate tileTemplate;
  int poolAmount = 20;

  TilePooler() { DisableUpdates(); }

  // A waiting tile (the last one freed), or a new one: it leaves the pool.
  Tile* GetPooledTile();
  // Puts a tile of a board back into the pool, cleared (a tile already waiting stays as it is).
  void FreeTile(Tile* tile);
  // Makes sure at least `count` tiles wait in the pool (a board about to open calls this).
  void Reserve(int count);
  int pooledCount() const { return static_cast<int>(waiting_.size()); }

  int ElementCount() const override { return pooledCount(); }
  Element ElementAt(int index) const override;
  int FindElement(std::string_view name) const override;
  int ElementUnder(engine::Vec2) const override { return -1; }

 protected:
  void Start() override;

 private:
  Tile* CreateTile();

  // Every tile this pool ever made, at stable addresses.
  std::deque<Tile> records_;
  // The waiting ones, last freed at the back.
  std::vector<Tile*> waiting_;
};

}  // namespace game
