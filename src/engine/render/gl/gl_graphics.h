#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_cell_grid.h"
#include "engine/render/gl/gl_object.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_texture_cache.h"
#include "engine/render/graphics.h"

namespace engine {

class GlRetainedMesh;

// Graphics on OpenGL ES 2.0 through an SDL GL context of a window (SDL_WINDOW_OPENGL), with the
// functions loaded by libepoxy. Batches stream through one vertex buffer; retained meshes keep
// theirs on the GPU and move with a uniform map. Blending, clipping and the pixels read back match
// the SDL path.
class GlGraphics : public Graphics {
 public:
  struct Options {
    bool vsync = true;
    // Behave as if GL_OES_element_index_uint were missing (16-bit indices only), as on GPUs
    // that lack it; tests use it to exercise the split into chunks.
    bool shortIndicesOnly = false;
  };

  // A context on `window`, its functions and shaders; fails with the reason when any of them
  // fails (the window is then left as it was, for the SDL renderer to take).
  static Result<std::unique_ptr<GlGraphics>> Create(SDL_Window* window, const Options& options);
  // Only Create makes one (the key is private), so no half-made object escapes.
  class Key {
    friend class GlGraphics;
    Key() = default;
  };
  GlGraphics(Key, SDL_Window* window, void* context);
  ~GlGraphics() override;

  Vec2 outputSize() const override;
  void Clear(Color color) override;
  void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                    int indexCount) override;
  void DrawGeometry(const std::shared_ptr<Texture>& texture, const Vertex* vertices, int vertexCount,
                    const int* indices, int indexCount) override;
  void SetOpaqueGeometry(bool opaque) override { opaque_ = opaque; }
  void PushClip(Rect screenRect) override;
  void PopClip() override;
  // Swaps; what was drawn is then gone, so ReadPixels belongs before Present.
  void Present() override;
  void SetRasterizing(bool on) override { rasterizing_ = on; }
  std::shared_ptr<Texture> ReadPixels() override;
  bool keepsPixelsAfterPresent() const override { return false; }
  SDL_Renderer* sdlRenderer() const override { return nullptr; }
  std::unique_ptr<RetainedMesh> CreateRetainedMesh() override;
  // None when the grid's program does not build here (logged once); callers then draw quads.
  std::unique_ptr<RetainedCellGrid> CreateRetainedCellGrid() override;

  // Waits until the GPU has drawn everything sent (benchmarks).
  void Finish() { glFinish(); }
  bool shortIndicesOnly() const { return !uintIndices_; }
  const std::string& rendererName() const { return rendererName_; }
  GlTextureCache& textures() { return textures_; }

 private:
  friend class GlRetainedMesh;
  friend class GlCellGrid;

  struct ContextDeleter {
    void operator()(void* context) const { SDL_GL_DeleteContext(context); }
  };
  struct ClipRect {
    int x = 0, y = 0, w = 0, h = 0;
  };

  Result<void> Init(const Options& options);

  // False when nothing may be drawn now (not rasterising, or an empty clip).
  bool CanDraw() const;
  // Binds the program for this texture (0: untextured), the map from `localToScreen` positions to
  // clip space, the alpha and the blending; false when the texture cannot be drawn.
  bool Prepare(const Texture* texture, const Affine& localToScreen, float alpha, bool opaque);
  void PointAttributes(const void* base);
  void ApplyClip();
  // Binds the cell grids' program with the map from `gridToScreen` positions to clip space, with
  // blending on; none when the program is missing.
  const GlCellProgram* UseCellProgram(const Affine& gridToScreen);
  void DrawStreamed(const Vertex* vertices, int vertexCount, const int* indices, int indexCount);

  SDL_Window* window_;
  std::unique_ptr<void, ContextDeleter> context_;
  // Expires with this object, so retained meshes that outlive it release nothing into a dead context.
  std::shared_ptr<const void> alive_ = std::make_shared<char>();
  GlProgram colorProgram_, texturedProgram_;
  std::optional<GlCellProgram> cellProgram_;
  bool cellProgramFailed_ = false;
  const GlProgram* current_ = nullptr;
  GlObject streamVertices_, streamIndices_;
  GlTextureCache textures_;
  std::vector<ClipRect> clips_;
  std::vector<std::uint16_t> shortIndices_;
  std::vector<Vertex> unindexed_;
  int width_ = 0, height_ = 0;
  bool uintIndices_ = false;
  bool opaque_ = false;
  bool blending_ = true;
  bool rasterizing_ = true;
  bool warnedIndices_ = false;
  std::string rendererName_;
};

}  // namespace engine
