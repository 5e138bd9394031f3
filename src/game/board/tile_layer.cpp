#include "game/board/tile_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/image/texture.h"
#include "engine/math/rect_bounds.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"
#include "engine/render/graphics.h"
#include "engine/render/render_stats.h"
#include "engine/render/retained_cell_grid.h"
#include "game/board/board.h"
#include "game/board/board_layers.h"
#include "game/board/tile.h"
#include "game/board/tile_quad.h"

namespace game {

namespace {

// Screen pixels across one cell of `cellToScreen`.
float CellPixels(const engine::Affine& cellToScreen, float cell) {
  return std::hypot(cellToScreen.a, cellToScreen.b) * cell;
}

// Compares exactly, so even the smallest camera move counts as a new map and causes a rebuild.
bool SameMap(const engine::Affine& x, const engine::Affine& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// Paints remembered for slots that have not drawn them yet.
constexpr std::size_t PAINTS_KEPT = 4096;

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
  ++colors_;
  painted_.push_back(index);
  // A slot left behind by this many paints recolours everything once instead.
  if (painted_.size() > PAINTS_KEPT) FadeChanged();
  if (cells_ && !cellsStale_) changed_.push_back(index);
}

void TileLayer::FadeChanged() {
  allColorsAt_ = ++colors_;
  painted_.clear();
  paintedSince_ = colors_;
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

void TileLayer::ColorQuad(Slot& slot, int q, const Tile& tile) {
  const engine::Color c = QuadColor(tile);
  const auto a = engine::Color::ToByte(c.a * slot.alpha);
  engine::Vertex* v = &slot.vertices[static_cast<std::size_t>(q) * 4];
  slot.translucent += (a < 255) - (v[0].a < 255);
  for (int i = 0; i < 4; ++i) {
    v[i].r = engine::Color::ToByte(c.r);
    v[i].g = engine::Color::ToByte(c.g);
    v[i].b = engine::Color::ToByte(c.b);
    v[i].a = a;
  }
}

void TileLayer::Recolor(Slot& slot) {
  if (slot.colors == colors_) return;
  const std::vector<Tile*>& tiles = board->tiles().all();
  if (slot.colors < allColorsAt_ || slot.colors < paintedSince_) {
    for (std::size_t q = 0; q < slot.tileOf.size(); ++q)
      ColorQuad(slot, static_cast<int>(q), *tiles[static_cast<std::size_t>(slot.tileOf[q])]);
  } else {
    // painted_[k] is colour version paintedSince_ + 1 + k: the slot has those up to slot.colors.
    for (std::size_t k = slot.colors - paintedSince_; k < painted_.size(); ++k) {
      const int index = painted_[k];
      if (index < 0 || static_cast<std::size_t>(index) >= slot.quadOf.size()) continue;
      if (const int q = slot.quadOf[static_cast<std::size_t>(index)]; q >= 0)
        ColorQuad(slot, q, *tiles[static_cast<std::size_t>(index)]);
    }
  }
  slot.colors = colors_;
}

// The tiles whose quads reach into the camera's pixels (a little wider, so no edge quad is lost),
// in tile order, mapped to the screen as a mesh of the whole layer would be.
void TileLayer::Build(Slot& slot, const engine::Affine& matrix, const engine::Rect& pixels) {
  slot.vertices.clear();
  slot.indices.clear();
  slot.tileOf.clear();
  slot.quadOf.assign(board->tiles().all().size(), -1);
  slot.translucent = 0;
  slot.colors = colors_;
  slot.alpha = alpha();
  const engine::Rect wide{pixels.x - 2, pixels.y - 2, pixels.width + 4, pixels.height + 4};
  const engine::Rect area = engine::TransformRect(matrix.Inverse(), wide);
  const int last = board->tiles().size() - 1;
  const int x0 = std::clamp(static_cast<int>(std::floor(area.x / Tile::size)), 0, last);
  const int x1 = std::clamp(static_cast<int>(std::floor(area.xMax() / Tile::size)), 0, last);
  const int y0 = std::clamp(static_cast<int>(std::floor(area.y / Tile::size)), 0, last);
  const int y1 = std::clamp(static_cast<int>(std::floor(area.yMax() / Tile::size)), 0, last);
  const float side = Tile::size * static_cast<float>(board->tiles().size());
  if (area.xMax() < 0 || area.yMax() < 0 || area.x > side || area.y > side) return;
  const float tilePixels = CellPixels(matrix, Tile::size);
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) {
      const Tile* tile = board->tiles().TileAt(x, y);
      if (!tile) continue;
      const int q = static_cast<int>(slot.tileOf.size());
      slot.tileOf.push_back(tile->index);
      slot.quadOf[static_cast<std::size_t>(tile->index)] = q;
      const int base = static_cast<int>(slot.vertices.size());
      for (const engine::Vec2& corner : QuadCorners(*tile, tilePixels)) {
        engine::Vertex v;
        // Opaque until coloured, so the count of translucent quads starts from none.
        v.a = 255;
        const engine::Vec2 p = matrix.Apply(corner);
        v.x = p.x;
        v.y = p.y;
        slot.vertices.push_back(v);
      }
      ColorQuad(slot, q, *tile);
      for (int k : TILE_QUAD_TRIANGLES) slot.indices.push_back(base + k);
    }
}

bool TileLayer::TexelsFit(engine::DrawContext& context, const engine::Affine& matrix) const {
  if (context.graphics().referencePixels() || matrix.b != 0 || matrix.c != 0) return false;
  const TileLayer* main = board->layers().mainLayer();
  const TileLayer* coverLayer = board->layers().coverLayer();
  // Both layers drawn whole, side by side in one frame, so one can stand for both.
  if (!main || !coverLayer || main->alpha() != 1 || coverLayer->alpha() != 1) return false;
  return ShrunkQuadScale(CellPixels(matrix, Tile::size)) == 1;
}

engine::Color TileLayer::TexelColor(const Tile& tile) const {
  const engine::Color under = QuadColor(tile);
  const TileLayer* coverLayer = board->layers().coverLayer();
  const engine::Color over = coverLayer ? coverLayer->QuadColor(tile) : engine::Color::Clear();
  return {over.r * over.a + under.r * (1 - over.a), over.g * over.a + under.g * (1 - over.a),
          over.b * over.a + under.b * (1 - over.a), over.a + under.a * (1 - over.a)};
}

bool TileLayer::DrawTexels(engine::DrawContext& context, const engine::Affine& matrix) {
  if (!TexelsFit(context, matrix)) return false;
  if (cover) return true;  // the main layer's texels show it
  const int side = board->tiles().size();
  const std::vector<Tile*>& tiles = board->tiles().all();
  const TileLayer* coverLayer = board->layers().coverLayer();
  const std::uint64_t coverFade = coverLayer ? coverLayer->allColorsAt_ : 0;
  if (!texels_ || texels_->width() != side) {
    texels_ = std::make_shared<engine::Texture>(side, side);
    texelColors_ = 0;
  }
  // A paint reaches both layers with the same tile, so this layer's paints name every texel that
  // changed; the cover's fade changes them all.
  if (texelColors_ == 0 || texelColors_ < allColorsAt_ || texelColors_ < paintedSince_ ||
      texelFade_ != coverFade) {
    texels_->Fill(engine::Color::Clear());
    for (const Tile* tile : tiles) texels_->SetPixel(tile->x, tile->y, TexelColor(*tile));
  } else {
    for (std::size_t k = texelColors_ - paintedSince_; k < painted_.size(); ++k)
      if (const int index = painted_[k]; index >= 0 && static_cast<std::size_t>(index) < tiles.size()) {
        const Tile& tile = *tiles[static_cast<std::size_t>(index)];
        texels_->SetPixel(tile.x, tile.y, TexelColor(tile));
      }
  }
  texelColors_ = colors_;
  texelFade_ = coverFade;
  // The picture's square, texel (x, y) over the tile at (x, y); rows count from the top in v.
  const float s = Tile::size * static_cast<float>(side);
  const engine::Vec2 corners[4] = {matrix.Apply(engine::Vec2{0, 0}), matrix.Apply(engine::Vec2{0, s}),
                                   matrix.Apply(engine::Vec2{s, s}), matrix.Apply(engine::Vec2{s, 0})};
  const engine::Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  engine::Vertex quad[4];
  for (int i = 0; i < 4; ++i) quad[i] = engine::Vertex::Make(corners[i], engine::Color::White(), uv[i]);
  lastQuads_ = 1;
  context.DrawGeometry(texels_, quad, 4, TILE_QUAD_TRIANGLES, 6);
  return true;
}

void TileLayer::Draw(engine::DrawContext& context) {
  lastQuads_ = 0;
  if (!board || board->tiles().empty()) return;
  if (DrawCells(context)) return;
  const engine::Affine matrix = context.worldToScreen() * transform().WorldMatrix();
  if (DrawTexels(context, matrix)) return;
  Slot& slot = slots_.For(context.camera(), context.pass());
  const engine::Rect pixels = context.camera().ScreenPixelRect();
  if (slot.version != version_ || !SameMap(slot.matrix, matrix) || !(slot.pixels == pixels)) {
    Build(slot, matrix, pixels);
    slot.version = version_;
    slot.matrix = matrix;
    slot.pixels = pixels;
  } else if (slot.alpha != alpha()) {
    slot.alpha = alpha();
    slot.colors = 0;
    Recolor(slot);
  } else {
    Recolor(slot);
  }
  lastQuads_ = static_cast<int>(slot.indices.size() / 6);
  context.DrawGeometry(nullptr, slot.vertices.data(), static_cast<int>(slot.vertices.size()),
                       slot.indices.data(), static_cast<int>(slot.indices.size()), slot.translucent == 0);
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
