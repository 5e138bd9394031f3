#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/render/gl/gl_object.h"
#include "engine/render/retained_cell_grid.h"

namespace engine {

class GlGraphics;

// The program that draws cell grids, shared by every grid of a backend.
struct GlCellProgram {
  GlObject program;
  GLint x = -1, y = -1;  // rows of the map from grid units to clip space
  GLint size = -1, margin = -1, mixColor = -1, mixAmount = -1, alpha = -1, sampler = -1;

  // Fails with the compiler's words when the program does not build here.
  static Result<GlCellProgram> Build();
};

// A RetainedCellGrid as an RGBA texture of one texel per cell under one quad; the fragment shader
// picks the cell of each pixel, leaves the gap of a shrunk cell empty and mixes the colour. Cells
// set between two draws are sent as one strip of rows at the next draw.
class GlCellGrid : public RetainedCellGrid {
 public:
  GlCellGrid(GlGraphics& graphics, std::weak_ptr<const void> alive);
  ~GlCellGrid() override;

  void SetCells(int columns, int rows, std::span<const Color> colors) override;
  void SetCell(int index, Color color) override;
  void Draw(const Affine& gridToScreen, float cellScale, Color mixColor, float mixAmount,
            float alpha) override;
  int columns() const override { return columns_; }
  int rows() const override { return rows_; }

  // Texel rows sent by the last Draw (tests).
  int lastRowsSent() const { return lastRowsSent_; }

 private:
  void Release();
  void SendDirtyRows();

  GlGraphics& graphics_;
  std::weak_ptr<const void> alive_;
  GlObject texture_, quad_;
  int columns_ = 0, rows_ = 0;
  // The cells as texels, kept so that changed rows can be sent again without reading them back.
  std::vector<std::uint8_t> texels_;
  int dirtyFirst_ = 0, dirtyEnd_ = 0;  // rows dirtyFirst_ .. dirtyEnd_ - 1 wait to be sent
  int lastRowsSent_ = 0;
};

}  // namespace engine
