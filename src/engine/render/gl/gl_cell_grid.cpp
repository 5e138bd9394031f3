/*
 * Draws a grid of coloured cells as one textured quad whose shader works out the cell under each
 * pixel. SetCells rebuilds the texture, the quad and a byte copy of the cells. SetCell changes
 * just the copy and widens a span of dirty rows, which the next Draw that gets past its checks
 * uploads before drawing. Draw takes its program from GlGraphics, then fills in the remaining
 * uniforms. The weak alive_ pointer tells whether the context behind the GL names still exists.
 */
#include "engine/render/gl/gl_cell_grid.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl/gl_graphics.h"
#include "engine/render/gl/gl_program.h"

namespace engine {
namespace {

// The position doubles as the cell coordinate, in grid units. At v_cell (3.7, 1.2) floor picks
// cell (3, 1), fract gives the place inside it, and adding 0.5 samples that texel at its centre.
constexpr const char* CELL_VERTEX_SOURCE = R"(
attribute vec2 a_position;
uniform vec3 u_x;
uniform vec3 u_y;
varying vec2 v_cell;
void main() {
  vec3 p = vec3(a_position, 1.0);
  gl_Position = vec4(dot(u_x, p), dot(u_y, p), 0.0, 1.0);
  v_cell = a_position;
}
)";

// A pixel belongs to the cell its centre falls in, and shows nothing when its centre lies in the
// margin of a shrunk cell: the rule by which the software path fills quads snapped to whole pixels.
constexpr const char* CELL_FRAGMENT_SOURCE = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 v_cell;
uniform sampler2D u_cells;
uniform vec2 u_size;
uniform float u_margin;
uniform vec4 u_mixColor;
uniform float u_mixAmount;
uniform float u_alpha;
void main() {
  vec2 f = fract(v_cell);
  if (f.x < u_margin || f.y < u_margin || f.x >= 1.0 - u_margin || f.y >= 1.0 - u_margin) discard;
  vec4 c = texture2D(u_cells, (floor(v_cell) + 0.5) / u_size);
  if (c.a == 0.0) discard;
  c = mix(c, u_mixColor, u_mixAmount);
  gl_FragColor = vec4(c.rgb, c.a * u_alpha);
}
)";

}  // namespace

Result<GlCellProgram> GlCellProgram::Build() {
  auto program = LinkProgram(CELL_VERTEX_SOURCE, CELL_FRAGMENT_SOURCE);
  if (!program) return Error(program.error());
  GlCellProgram p;
  p.program = std::move(*program);
  const GLuint id = p.program.get();
  p.x = glGetUniformLocation(id, "u_x");
  p.y = glGetUniformLocation(id, "u_y");
  p.size = glGetUniformLocation(id, "u_size");
  p.margin = glGetUniformLocation(id, "u_margin");
  p.mixColor = glGetUniformLocation(id, "u_mixColor");
  p.mixAmount = glGetUniformLocation(id, "u_mixAmount");
  p.alpha = glGetUniformLocation(id, "u_alpha");
  p.sampler = glGetUniformLocation(id, "u_cells");
  // glUniform1i writes to the program in use, so it is bound for this. Texture unit 0 is the one
  // GlGraphics::Init leaves active; the sampler keeps the value from then on.
  glUseProgram(id);
  glUniform1i(p.sampler, 0);
  glUseProgram(0);
  return p;
}

GlCellGrid::GlCellGrid(GlGraphics& graphics, std::weak_ptr<const void> alive)
    : graphics_(graphics), alive_(std::move(alive)) {}

GlCellGrid::~GlCellGrid() {
  Release();
}

void GlCellGrid::Release() {
  // With the context gone the names mean nothing, so they are given up before Reset could delete
  // them.
  if (alive_.expired()) {
    texture_.Abandon();
    quad_.Abandon();
  }
  texture_.Reset();
  quad_.Reset();
  texels_.clear();
  columns_ = rows_ = 0;
  dirtyFirst_ = dirtyEnd_ = 0;
}

void GlCellGrid::SetCells(int columns, int rows, std::span<const Color> colors) {
  if (alive_.expired()) return;
  // The old cells go first, so refused input leaves an empty grid, on which SetCell and Draw do
  // nothing.
  Release();
  if (columns <= 0 || rows <= 0 ||
      colors.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {
    // Zero by zero with no colours is the quiet way to empty the grid.
    if (!colors.empty() || columns != 0 || rows != 0)
      Log::Error("Graphics: a cell grid of " + std::to_string(columns) + " x " + std::to_string(rows) +
                 " given " + std::to_string(colors.size()) + " colours; not kept");
    return;
  }
  GLint maxSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
  if (columns > maxSide || rows > maxSide) {
    Log::Error("Graphics: a cell grid of " + std::to_string(columns) + " x " + std::to_string(rows) +
               " is larger than the GPU's textures (" + std::to_string(maxSide) + "); not kept");
    return;
  }
  columns_ = columns;
  rows_ = rows;
  texels_.resize(colors.size() * 4);
  for (std::size_t i = 0; i < colors.size(); ++i) {
    const Color& c = colors[i];
    texels_[i * 4] = Color::ToByte(c.r);
    texels_[i * 4 + 1] = Color::ToByte(c.g);
    texels_[i * 4 + 2] = Color::ToByte(c.b);
    texels_[i * 4 + 3] = Color::ToByte(c.a);
  }
  texture_ = GlObject::NewTexture();
  glBindTexture(GL_TEXTURE_2D, texture_.get());
  // One texel per cell, read exactly: no filtering, no wrapping (which also lets a grid of any
  // side be a texture on GL ES 2.0).
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, columns, rows, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels_.data());

  // The quad over the whole grid, in the grid's own units.
  const float w = static_cast<float>(columns), h = static_cast<float>(rows);
  // Full Vertex records, though the shader reads just the position, because PointAttributes
  // describes that layout. The order suits a triangle strip: both corners of one edge, then both
  // of the opposite edge.
  const Vertex corners[4] = {Vertex{0, 0}, Vertex{w, 0}, Vertex{0, h}, Vertex{w, h}};
  quad_ = GlObject::NewBuffer();
  glBindBuffer(GL_ARRAY_BUFFER, quad_.get());
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
}

void GlCellGrid::SetCell(int index, Color color) {
  // Also turns away every index while the grid is empty, so columns_ is not zero in the division
  // below.
  if (index < 0 || static_cast<std::size_t>(index) * 4 >= texels_.size()) return;
  std::uint8_t* t = &texels_[static_cast<std::size_t>(index) * 4];
  t[0] = Color::ToByte(color.r);
  t[1] = Color::ToByte(color.g);
  t[2] = Color::ToByte(color.b);
  t[3] = Color::ToByte(color.a);
  const int row = index / columns_;
  // Equal ends mean nothing waits. In a grid 10 wide, setting cells 25 and 47 marks rows 2 to 4
  // (first 2, end 5); row 3 goes along though unchanged.
  if (dirtyFirst_ == dirtyEnd_) {
    dirtyFirst_ = row;
    dirtyEnd_ = row + 1;
  } else {
    dirtyFirst_ = std::min(dirtyFirst_, row);
    dirtyEnd_ = std::max(dirtyEnd_, row + 1);
  }
}

void GlCellGrid::SendDirtyRows() {
  lastRowsSent_ = dirtyEnd_ - dirtyFirst_;
  if (lastRowsSent_ == 0) return;
  glBindTexture(GL_TEXTURE_2D, texture_.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyFirst_, columns_, lastRowsSent_, GL_RGBA, GL_UNSIGNED_BYTE,
                  &texels_[static_cast<std::size_t>(dirtyFirst_) * static_cast<std::size_t>(columns_) * 4]);
  dirtyFirst_ = dirtyEnd_ = 0;
}

void GlCellGrid::Draw(const Affine& gridToScreen, float cellScale, Color mixColor, float mixAmount,
                      float alpha) {
  lastRowsSent_ = 0;
  // Expiry is tested first, since graphics_ may be gone. Rows stay marked dirty when nothing is
  // drawn, and go up with a later draw.
  if (alive_.expired() || !texture_ || !graphics_.CanDraw()) return;
  const GlCellProgram* p = graphics_.UseCellProgram(gridToScreen);
  if (!p) return;
  SendDirtyRows();
  glBindTexture(GL_TEXTURE_2D, texture_.get());
  glUniform2f(p->size, static_cast<float>(columns_), static_cast<float>(rows_));
  // Half the gap goes to each side: a scale of 0.8 leaves a margin of 0.1. Scale 0 gives 0.5,
  // where the shader discards every pixel; above 1 the margin stays 0.
  glUniform1f(p->margin, std::clamp((1.0f - cellScale) * 0.5f, 0.0f, 0.5f));
  glUniform4f(p->mixColor, mixColor.r, mixColor.g, mixColor.b, mixColor.a);
  glUniform1f(p->mixAmount, mixAmount);
  glUniform1f(p->alpha, alpha);
  glBindBuffer(GL_ARRAY_BUFFER, quad_.get());
  graphics_.PointAttributes(nullptr);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace engine
