#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace engine {
class Font;
class TextLabel;
}  // namespace engine

namespace game {

class Tile;

// Scene data of the tile template: what every pooled tile is made of.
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
  engine::Vec2 colliderSize{0.1f, 0.1f};
};

// Keeps hidden tile objects as its children so that leaving a board and opening another reuses
// them instead of creating thousands of objects again.
class TilePooler : public engine::Component {
 public:
  TileTemplate tileTemplate;
  int poolAmount = 20;

  TilePooler() { DisableUpdates(); }

  // The first pooled child, or a new tile from the template. It stays a child of the pool until
  // the caller re-parents it (or the same tile is returned again).
  Tile* GetPooledTile();
  void FreeTile(Tile* tile);
  // Gives a tile's label the template's height, or less where its number would be wider than
  // maxLabelWidth. Called when the label's text changes.
  void FitLabel(engine::TextLabel& label) const;
  // Makes sure at least `count` tiles wait in the pool (a board about to open calls this).
  void Reserve(int count);
  int pooledCount() const;

 protected:
  void Start() override;

 private:
  Tile* CreateTile();

  // The pooled tiles, last freed at the back, so taking one needs no search of the children. A
  // tile here that is no longer a child of the pool has been taken and is dropped when met.
  std::vector<engine::Ref<Tile>> pooled_;
};

}  // namespace game
