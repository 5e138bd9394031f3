/*
 * Draws the numbers of the board's unpainted tiles in one pass, without a label object for each
 * tile. Submit finds the range of tiles in view and AppendTile adds each one's glyphs to a shared
 * batch. Glyphs and height are worked out once per number by Of and reused for every tile that
 * carries it, as well as by LabelHeight and LabelRect. That cache depends on the large-numbers
 * option, so Submit drops it when the option changes, before anything is drawn.
 */
#include "game/board/board_labels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/rect_bounds.h"
#include "engine/render/draw_context.h"
#include "engine/render/font.h"
#include "engine/render/geometry_batch.h"
#include "engine/render/glyph_run.h"
#include "engine/render/render_stats.h"
#include "engine/render/renderer.h"
#include "engine/render/vertex.h"
#include "game/board/board.h"
#include "game/board/tile.h"
#include "game/board/tile_pooler.h"
#include "game/core/play_options.h"

namespace game {

// Needs `board` to be set. A new number may grow the cache, so don't hold the returned reference
// across another call.
const BoardLabels::Number& BoardLabels::Of(int number) {
  const auto slot = static_cast<std::size_t>(std::max(number, 0));
  if (slot >= numbers_.size()) numbers_.resize(slot + 1);
  Number& n = numbers_[slot];
  if (n.made) return n;
  // Set before the early returns, so a number without a font or glyphs is remembered as empty and
  // not tried again until the cache is forgotten.
  n.made = true;
  const TileTemplate& look = board->links().tileLook();
  // Larger numbers: a third bigger, and allowed a little wider in their tile.
  const float grow = large_ ? LARGE_NUMBER_SCALE : 1.0f;
  // The wider allowance still stops at 94% of the tile, which keeps a large number off its
  // neighbours.
  const float maxWidth =
      large_ ? std::min(look.maxLabelWidth * LARGE_NUMBER_WIDTH, Tile::size * 0.94f) : look.maxLabelWidth;
  n.height = look.characterHeight * grow;
  if (!look.font) return n;
  n.run = engine::Renderer::Get(scene()).glyphRuns().Get(look.font, std::to_string(number));
  if (!n.run || n.run->quads.empty()) return n;
  // Longer numbers are drawn smaller so that their ink keeps inside the tile.
  const float width = n.run->ink.width * n.height;
  // The ink's width grows with the height, so one scaling is enough: ink 2 wide per unit of height
  // at height 0.5 measures 1.0, and a limit of 0.8 brings the height to 0.4.
  if (width > maxWidth) n.height = n.height * maxWidth / width;
  return n;
}

float BoardLabels::LabelHeight(int number) {
  return Of(number).height;
}

engine::Rect BoardLabels::LabelRect(int number) {
  const Number& n = Of(number);
  if (!n.run || n.run->quads.empty()) return {};
  const float h = n.height;
  // Half the advance to the left centres the text on its origin. It is added before scaling
  // because the run is measured in units of the height; AppendTile uses the same offset, so this
  // rectangle matches what is drawn.
  const float offset = -n.run->advance * 0.5f;
  return {(n.run->ink.x + offset) * h, n.run->ink.y * h, n.run->ink.width * h, n.run->ink.height * h};
}

bool BoardLabels::WorldBounds(engine::Rect& bounds) const {
  if (!board) return false;
  const float side = Tile::size * static_cast<float>(board->tiles().size());
  bounds = engine::TransformRect(board->transform().WorldMatrix(), {0, 0, side, side});
  return true;
}

void BoardLabels::Submit(engine::DrawContext& context) {
  if (!board || !board->layers().labelsVisible() || board->tiles().empty() || !board->links().tileLook().font)
    return;
  // The option may have changed since the numbers were laid out.
  if (const bool large = PlayOptions::Of(scene()).largeNumbers(); large != large_) {
    // Both steps must come before the first Of call below, which reads large_ while laying a
    // number out.
    Forget();
    large_ = large;
  }
  const engine::Affine& boardWorld = board->transform().WorldMatrix();
  // The tiles that reach into the view: a number keeps inside its tile (maxLabelWidth).
  const engine::Rect view = engine::TransformRect(boardWorld.Inverse(), context.worldView());
  const int last = board->tiles().size() - 1;
  // The view is in the board's own space here, so dividing by the tile size gives a column or row.
  // Clamping keeps the indices on the board.
  const int x0 = std::clamp(static_cast<int>(std::floor(view.x / Tile::size)), 0, last);
  const int x1 = std::clamp(static_cast<int>(std::floor(view.xMax() / Tile::size)), 0, last);
  const int y0 = std::clamp(static_cast<int>(std::floor(view.y / Tile::size)), 0, last);
  const int y1 = std::clamp(static_cast<int>(std::floor(view.yMax() / Tile::size)), 0, last);
  // Clamping alone would turn a view wholly beside the board into its border tiles: on a board of
  // 50, a view starting at column 60 gives x0 = x1 = 49. This test draws nothing instead.
  if (view.xMax() < 0 || view.yMax() < 0 || view.x > Tile::size * static_cast<float>(board->tiles().size()) ||
      view.y > Tile::size * static_cast<float>(board->tiles().size()))
    return;
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y)
      if (const Tile* tile = board->tiles().TileAt(x, y); tile && !tile->isPainted)
        AppendTile(context, *tile, boardWorld);
}

// As a label of the tile's own would be drawn: the same matrices, corners and order.
void BoardLabels::AppendTile(engine::DrawContext& context, const Tile& tile,
                             const engine::Affine& boardWorld) {
  const Number& n = Of(tile.number);
  const engine::GlyphRun* run = n.run.get();
  if (!run || run->quads.empty()) return;
  const engine::Affine world =
      boardWorld * engine::Affine::FromTRS(board->tiles().TileLocalPosition(tile), 0, {1, 1, 1});
  const engine::Affine m = context.worldToScreen() * world;
  const float h = n.height;
  const float offset = -run->advance * 0.5f;
  engine::Color c = board->marks().LabelColor(tile);
  // The component's own alpha multiplies the tile's label colour, so fading it fades all the
  // numbers together.
  c.a *= alpha();
  const engine::Vertex proto = engine::Vertex::Make({}, c);

  // Tiles share the look's font and this component's sorting order, which lets their glyphs gather
  // in common batches.
  engine::GeometryBatch& batch = context.Batch(*board->links().tileLook().font, sortingOrder, world.zOffset);
  engine::AppendGlyphQuads(*run, m, h, offset, proto, batch);
  context.stats().glyphQuads += static_cast<int>(run->quads.size());
  ++context.stats().labelsDrawn;
}

}  // namespace game
