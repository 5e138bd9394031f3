#include "game/board/tile_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/rect_bounds.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"
#include "engine/render/graphics.h"
#include "engine/render/render_stats.h"
#include "engine/render/retained_cell_grid.h"
#include "game/board/board.h"
#include "game/board/tile.h"
#include "game/board/tile_quad.h"

namespace game {

namespace {

// Screen pixels across one cell of `cellToScreen`.
float CellPixels(const engine::Affine& cellToScreen, float cell) {
  return std::hypot(cellToScreen.a, cellToScreen.b) * cell;
}

bool SameMap(const engine::Affine& x, const engine::Affine& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

}  // namespace

TileLayer::TileLayer() {
  DisableUpdates();
}

TileLayer::~TileLayer() = default;

float TileLayer::Scale(float tilePixels) const {
  return cover ? ShrunkQuadScale(tilePixels) : 1.0f;
}

std::array<engine::Vec2, 4> TileLayer::QuadCorners(const Tile& tile, float tilePixels) const {
  return TileQuad(tile.x, tile.y, Scale(tilePixels));
}

engine::Color TileLayer::QuadColor(const Tile& tile) const {
  if (!cover) return tile.isPainted ? tile.color : board->layers().OutlineColor();
  if (tile.isPainted) return engine::Color::Clear();
  const float t = engine::Clamp01(board->layers().zoom());
  return tile.gray + (engine::Color::White() - tile.gray) * t;
}

void TileLayer::TileChanged(int index) {
  ++version_;
  if (cells_ && !cellsStale_) changed_.push_back(index);
}

void TileLayer::FadeChanged() {
  ++version_;
}

void TileLayer::SetExtent(int x0, int y0, int x1, int y1) {
  extentKnown_ = x0 <= x1 && y0 <= y1;
  if (!extentKnown_) return;
  // The extent of the full tiles: a shrunk quad lies inside it at any zoom.
  const auto low = TileQuad(x0, y0, 1), high = TileQuad(x1, y1, 1);
  localBounds_ = {low[0].x, low[0].y, high[2].x - low[0].x, high[2].y - low[0].y};
}

// The quads' extent: from the corners of the outermost tiles.
bool TileLayer::WorldBounds(engine::Rect& bounds) const {
  bounds = {};
  if (!board || board->tiles().empty() || !extentKnown_) return true;
  bounds = engine::TransformRect(transform().WorldMatrix(), localBounds_);
  return true;
}

// The tiles whose quads reach into the camera's pixels (a little wider, so no edge quad is lost),
// in tile order, mapped to the screen as a mesh of the whole layer would be.
void TileLayer::Build(Slot& slot, const engine::Affine& matrix, const engine::Rect& pixels) {
  slot.vertices.clear();
  slot.indices.clear();
  slot.opaque = true;
  const engine::Rect wide{pixels.x - 2, pixels.y - 2, pixels.width + 4, pixels.height + 4};
  const engine::Rect area = engine::TransformRect(matrix.Inverse(), wide);
  const int last = board->tiles().size() - 1;
  const int x0 = std::clamp(static_cast<int>(std::floor(area.x / Tile::size)), 0, last);
  const int x1 = std::clamp(static_cast<int>(std::floor(area.xMax() / Tile::size)), 0, last);
  const int y0 = std::clamp(static_cast<int>(std::floor(area.y / Tile::size)), 0, last);
  const int y1 = std::clamp(static_cast<int>(std::floor(area.yMax() / Tile::size)), 0, last);
  const float side = Tile::size * static_cast<float>(board->tiles().size());
  if (area.xMax() < 0 || area.yMax() < 0 || area.x > side || area.y > side) return;
  const float a = alpha();
  const float tilePixels = CellPixels(matrix, Tile::size);
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) {
      const Tile* tile = board->tiles().TileAt(x, y);
      if (!tile) continue;
      const engine::Color c = QuadColor(*tile);
      engine::Vertex proto;
      proto.r = engine::Color::ToByte(c.r);
      proto.g = engine::Color::ToByte(c.g);
      proto.b = engine::Color::ToByte(c.b);
      proto.a = engine::Color::ToByte(c.a * a);
      if (proto.a < 255) slot.opaque = false;
      const int base = static_cast<int>(slot.vertices.size());
      for (const engine::Vec2& corner : QuadCorners(*tile, tilePixels)) {
        engine::Vertex v = proto;
        const engine::Vec2 p = matrix.Apply(corner);
        v.x = p.x;
        v.y = p.y;
        slot.vertices.push_back(v);
      }
      for (int k : TILE_QUAD_TRIANGLES) slot.indices.push_back(base + k);
    }
}

void TileLayer::Draw(engine::DrawContext& context) {
  lastQuads_ = 0;
  if (!board || board->tiles().empty()) return;
  if (DrawCells(context)) return;
  Slot& slot = slots_.For(context.camera(), context.pass());
  const engine::Affine matrix = context.worldToScreen() * transform().WorldMatrix();
  const engine::Rect pixels = context.camera().ScreenPixelRect();
  if (slot.version != version_ || !SameMap(slot.matrix, matrix) || !(slot.pixels == pixels) ||
      slot.alpha != alpha()) {
    Build(slot, matrix, pixels);
    slot.version = version_;
    slot.matrix = matrix;
    slot.pixels = pixels;
    slot.alpha = alpha();
  }
  lastQuads_ = static_cast<int>(slot.indices.size() / 6);
  context.DrawGeometry(nullptr, slot.vertices.data(), static_cast<int>(slot.vertices.size()),
                       slot.indices.data(), static_cast<int>(slot.indices.size()), slot.opaque);
}

engine::Color TileLayer::CellColor(const Tile& tile) const {
  if (!cover) return QuadColor(tile);
  return tile.isPainted ? engine::Color::Clear() : tile.gray;
}

// The whole layer as a cell per picture pixel (clear where there is no tile), sent once; a paint
// sends its tile's cell, and neither the camera nor the zoom sends anything.
bool TileLayer::DrawCells(engine::DrawContext& context) {
  engine::Graphics& graphics = context.graphics();
  if (cellsFor_ != &graphics) {
    cellsFor_ = &graphics;
    cells_ = graphics.CreateRetainedCellGrid();
    cellsStale_ = true;
    changed_.clear();
  }
  if (!cells_) return false;
  const int side = board->tiles().size();
  const auto cellOf = [side](const Tile& tile) { return tile.y * side + tile.x; };
  if (cellsStale_) {
    std::vector<engine::Color> colors(static_cast<std::size_t>(side) * static_cast<std::size_t>(side),
                                      engine::Color::Clear());
    for (const Tile* tile : board->tiles().all())
      colors[static_cast<std::size_t>(cellOf(*tile))] = CellColor(*tile);
    cells_->SetCells(side, side, colors);
    cellsStale_ = false;
  } else {
    for (int index : changed_)
      if (index >= 0 && static_cast<std::size_t>(index) < board->tiles().all().size()) {
        const Tile& tile = *board->tiles().all()[static_cast<std::size_t>(index)];
        cells_->SetCell(cellOf(tile), CellColor(tile));
      }
  }
  changed_.clear();
  // Cell (x, y) is the tile whose quad spans x .. x + 1 tile sizes from the board's corner.
  engine::Affine tileToBoard;
  tileToBoard.a = tileToBoard.d = Tile::size;
  const engine::Affine matrix = context.worldToScreen() * transform().WorldMatrix() * tileToBoard;
  const float fade = cover ? engine::Clamp01(board->layers().zoom()) : 0.0f;
  cells_->Draw(matrix, Scale(CellPixels(matrix, 1)), engine::Color::White(), fade, alpha());
  ++context.stats().geometryCalls;
  return true;
}

}  // namespace game
