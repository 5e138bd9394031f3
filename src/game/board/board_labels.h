#pragma once

#include <memory>
#include <vector>

#include "engine/math/affine.h"
#include "engine/render/renderer_component.h"

namespace engine {
struct GlyphRun;
}  // namespace engine

namespace game {

class Board;
class Tile;

// The numbers of the board's unpainted tiles, drawn from the font atlas for the tiles in view
// only, into the font's batch at the labels' order. A number is laid out and fitted into its tile
// once, whichever tiles show it.
class BoardLabels : public engine::RendererComponent {
 public:
  // Larger numbers (PlayOptions): their height, and their widest, against the template's.
  static constexpr float LARGE_NUMBER_SCALE = 1.3f;
  static constexpr float LARGE_NUMBER_WIDTH = 1.1f;
  // Plain, as hot data: read for every label drawn. The labels live on the board's own object, so
  // they go with the board.
  Board* board = nullptr;

  BoardLabels() { DisableUpdates(); }

  bool WorldBounds(engine::Rect& bounds) const override;
  void Submit(engine::DrawContext& context) override;
  void Draw(engine::DrawContext&) override {}

  // The numbers' layouts are made again (a new picture, a new font).
  void Forget() { numbers_.clear(); }
  // The ink of a tile's number in the tile's own space, as drawn (empty without a font).
  engine::Rect LabelRect(int number);
  // The height a number is drawn at: the template's, or less where it would be too wide.
  float LabelHeight(int number);

 private:
  struct Number {
    std::shared_ptr<const engine::GlyphRun> run;
    float height = 0;
    bool made = false;
  };
  const Number& Of(int number);
  void AppendTile(engine::DrawContext& context, const Tile& tile, const engine::Affine& boardWorld);

  std::vector<Number> numbers_;
  bool large_ = false;
};

}  // namespace game
