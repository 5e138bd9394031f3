#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/affine.h"
#include "engine/render/camera_slots.h"
#include "engine/render/renderer_component.h"
#include "engine/render/vertex.h"

namespace engine {
class Camera;
class Graphics;
class RetainedCellGrid;
}  // namespace engine

namespace game {

class Board;
class Tile;

// One of the board's two full layers, a quad per tile drawn from the tiles' own colours:
//   main   the whole tile: its colour once painted, else the board's backColor
//   cover  0.95 of the tile (the gap widened to a whole screen pixel, ShrunkQuadScale): the unpainted
//          gray faded towards white by the zoom, clear once painted
// Without retained geometry (the SDL and software backends) it hands over only the quads in view,
// made again when the view or a colour changes; a backend that keeps cell grids (GL) gets the whole
// layer once as one cell per picture pixel, then only the cells that changed, and the zoom's fade
// as a mix it applies while drawing.
class TileLayer : public engine::RendererComponent {
 public:
  // Plain, as hot data: read for every tile drawn. The layer lives on a child of the board's
  // object, so it goes with the board.
  Board* board = nullptr;
  bool cover = false;

  TileLayer();
  ~TileLayer() override;

  // A tile's quad, for a tile `tilePixels` screen pixels across: corners in the board's space and
  // its colour as drawn (before the alpha).
  std::array<engine::Vec2, 4> QuadCorners(const Tile& tile, float tilePixels) const;
  engine::Color QuadColor(const Tile& tile) const;

  // The colour of one tile changed (a paint).
  void TileChanged(int index);
  // The zoom moved the cover's fade: every quad's colour as drawn, but no tile's own colour.
  void FadeChanged();
  // The outermost tiles' columns and rows, which bound the layer.
  void SetExtent(int x0, int y0, int x1, int y1);

  bool WorldBounds(engine::Rect& bounds) const override;
  void Draw(engine::DrawContext& context) override;

  // Quads handed over by the last draw without retained geometry.
  int lastQuadCount() const { return lastQuads_; }

 private:
  struct Slot {
    const engine::Camera* camera = nullptr;
    engine::Affine matrix;
    engine::Rect pixels;
    std::uint64_t version = 0;
    float alpha = -1;
    bool opaque = false;
    std::uint64_t lastPass = 0;
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
  };

  float Scale(float tilePixels) const;
  void Build(Slot& slot, const engine::Affine& matrix, const engine::Rect& pixels);
  // The colour a tile's cell keeps on a backend with cell grids: the fade is applied in drawing.
  engine::Color CellColor(const Tile& tile) const;
  bool DrawCells(engine::DrawContext& context);

  std::uint64_t version_ = 1;
  engine::Rect localBounds_;
  bool extentKnown_ = false;
  // Kept for up to four cameras; beyond that the least recently drawn one is reused.
  engine::CameraSlots<Slot, 4> slots_;
  int lastQuads_ = 0;

  // The backend's cell grid, asked for once per backend, and the tiles painted since it was last
  // drawn.
  engine::Graphics* cellsFor_ = nullptr;
  std::unique_ptr<engine::RetainedCellGrid> cells_;
  bool cellsStale_ = true;
  std::vector<int> changed_;
};

}  // namespace game
