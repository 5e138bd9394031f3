#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/image/texture.h"
#include "engine/math/vec.h"
#include "engine/render/retained_cell_grid.h"
#include "engine/render/retained_mesh.h"
#include "engine/render/vertex.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// Which backend draws into a window: OpenGL ES 2.0 when it can be had, else SDL's renderer
// (Automatic), or one of them by choice.
enum class GraphicsBackend { Automatic, Gl, Sdl };

// The drawing backend: an SDL renderer for a window, or the software renderer on an offscreen
// surface in headless runs. Everything on screen goes through DrawGeometry.
class Graphics {
 public:
  // The SDL_CreateWindow flags that `backend` needs (OpenGL for Gl and Automatic); also sets the
  // GL attributes of the context to come. Call before the window is made.
  static std::uint32_t PrepareWindow(GraphicsBackend backend);
  // The backend of a window: GL ES 2.0 first unless `backend` is Sdl, then SDL's hardware renderer,
  // then its software one. Logs one line with the backend chosen and why. A forced Gl that fails
  // gives none.
  static std::unique_ptr<Graphics> CreateForWindow(SDL_Window* window, bool vsync,
                                                   GraphicsBackend backend = GraphicsBackend::Automatic);
  // Software renderer drawing into an offscreen RGBA surface of this size.
  static std::unique_ptr<Graphics> CreateOffscreen(int width, int height);

  virtual ~Graphics() = default;

  // Output size in pixels.
  virtual Vec2 outputSize() const = 0;
  virtual void Clear(Color color) = 0;
  // Draws triangles; `texture` none means untextured (vertex colours only). A texture is uploaded
  // on first use, again when its version changes, and freed soon after the texture is gone.
  virtual void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                            const int* indices, int indexCount) = 0;
  virtual void DrawGeometry(const std::shared_ptr<Texture>& texture, const Vertex* vertices, int vertexCount,
                            const int* indices, int indexCount) = 0;
  // Untextured geometry whose every vertex is opaque may skip blending (the software renderer fills
  // such triangles about twice as fast). Applies to the following draws until changed.
  virtual void SetOpaqueGeometry(bool opaque) { (void)opaque; }
  // Clipping in screen pixels; nested clips intersect. Pop restores the previous one.
  virtual void PushClip(Rect screenRect) = 0;
  virtual void PopClip() = 0;
  virtual void Present() = 0;
  // Off: Clear, DrawGeometry and Present cost next to nothing and leave the pixels as they were,
  // while everything that leads up to them (layout, meshes, labels, batching) still runs. Headless
  // runs turn it off for frames whose pixels nobody will read.
  virtual void SetRasterizing(bool on) { (void)on; }
  // Whether ReadPixels still reads the frame after Present (a GL swap leaves the buffer undefined).
  virtual bool keepsPixelsAfterPresent() const { return true; }
  // Whether this backend's pixels are the reference every screenshot is held to (the software
  // renderer): drawing must then go through the same geometry, never a cheaper picture of it.
  virtual bool referencePixels() const { return false; }
  // What was drawn since the last Clear, as a texture (pixel (0, 0) bottom-left).
  virtual std::shared_ptr<Texture> ReadPixels() = 0;
  virtual SDL_Renderer* sdlRenderer() const = 0;
  // Geometry kept by the backend between frames, or none when this backend keeps none (the SDL
  // renderer and the software path): callers then draw through DrawGeometry.
  virtual std::unique_ptr<RetainedMesh> CreateRetainedMesh() { return nullptr; }
  // A grid of cells kept by the backend, or none (the SDL renderer and the software path).
  virtual std::unique_ptr<RetainedCellGrid> CreateRetainedCellGrid() { return nullptr; }
};

}  // namespace engine
