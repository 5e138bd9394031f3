#pragma once

#include <memory>
#include <span>

#include "engine/math/affine.h"
#include "engine/math/vec.h"

namespace engine {

// A grid of coloured cells that a backend keeps between frames as one small texture, drawn as a
// single quad: however many cells there are, a frame costs four vertices, a camera move costs a
// uniform, and recolouring a cell sends four bytes. Made by Graphics::CreateRetainedCellGrid;
// backends without it make none, and their callers draw the cells as quads through DrawGeometry.
class RetainedCellGrid {
 public:
  virtual ~RetainedCellGrid() = default;

  // A new grid of columns x rows cells; cell (x, y) is colors[y * columns + x]. A colour count
  // other than columns x rows is refused (the grid is then empty).
  virtual void SetCells(int columns, int rows, std::span<const Color> colors) = 0;
  // One cell's new colour; out of range is ignored.
  virtual void SetCell(int index, Color color) = 0;
  // Cell (x, y) covers [x, x + 1] x [y, y + 1] of the grid's space, shrunk about its centre to
  // `cellScale` of that, and `gridToScreen` maps the grid's space to screen pixels (y down). Each
  // cell shows its colour moved `mixAmount` of the way to `mixColor`, its alpha times `alpha`;
  // clear cells (alpha 0) show nothing.
  virtual void Draw(const Affine& gridToScreen, float cellScale, Color mixColor, float mixAmount,
                    float alpha) = 0;
  virtual int columns() const = 0;
  virtual int rows() const = 0;
};

}  // namespace engine
