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
class Texture;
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
// placed again only when the view moves or zooms: a paint rewrites its tile's four colours where
// they are, and the zoom's fade rewrites the colours of the quads in view. A backend that keeps
// cell grids (GL) gets the whole layer once as one cell per picture pixel, then only the cells that
// changed, and the zoom's fade as a mix it applies while drawing. On a backend drawn by a GPU
// through SDL's renderer, a picture whose tiles are too small on screen for the cover's gap
// (ShrunkQuadScale) is one quad over a texture of one texel per tile, the cover over the main
// colour, that a paint changes by its texel; the software renderer's pixels stay the quads'.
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
    const engine::Camera* camera = nullptr;  // the slot's key only (CameraSlots), never followed
    engine::Affine matrix;
    engine::Rect pixels;
    // The layer's geometry version (a new picture, an extent) and colour version the quads have.
    std::uint64_t version = 0;
    std::uint64_t colors = 0;
    float alpha = -1;
    std::uint64_t lastPass = 0;
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
    // Each quad's tile index, and each tile's quad (-1: out of view), so a paint finds its quad.
    std::vector<int> tileOf;
    std::vector<int> quadOf;
    // Quads whose colour is not opaque: the slot blends while there is one.
    int translucent = 0;
  };

  float Scale(float tilePixels) const;
  void Build(Slot& slot, const engine::Affine& matrix, const engine::Rect& pixels);
  // The four colours of quad `q` of the slot from its tile, as drawn at the slot's alpha.
  void ColorQuad(Slot& slot, int q, const Tile& tile);
  // Brings the slot's colours up to date: the painted tiles' quads, or every quad after a fade.
  void Recolor(Slot& slot);
  // The colour a tile's cell keeps on a backend with cell grids: the fade is applied in drawing.
  engine::Color CellColor(const Tile& tile) const;
  bool DrawCells(engine::DrawContext& context);
  // Whether this frame draws the picture as texels: the main layer draws both, the cover nothing.
  bool TexelsFit(engine::DrawContext& context, const engine::Affine& matrix) const;
  bool DrawTexels(engine::DrawContext& context, const engine::Affine& matrix);
  // A tile's texel: the cover over the main colour.
  engine::Color TexelColor(const Tile& tile) const;

  std::uint64_t version_ = 1;
  // Colours change by paints (the tiles in `painted_`, since the colour version `paintedSince_`)
  // or all at once (a fade), each a new colour version.
  std::uint64_t colors_ = 1;
  std::uint64_t allColorsAt_ = 1;
  std::vector<int> painted_;
  std::uint64_t paintedSince_ = 1;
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

  // The texels of the picture (main layer only), the colour version they show and the cover's
  // fade they were made with.
  std::shared_ptr<engine::Texture> texels_;
  std::uint64_t texelColors_ = 0;
  std::uint64_t texelFade_ = 0;
};

}  // namespace game
