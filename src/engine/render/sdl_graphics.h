#pragma once

#include <SDL.h>

#include <vector>

#include "engine/core/sdl_handles.h"
#include "engine/render/graphics.h"
#include "engine/render/texture_cache.h"

namespace engine {

// Graphics on an SDL renderer: a window's, or a software renderer over an offscreen surface.
class SdlGraphics : public Graphics {
 public:
  // Takes the renderer; `surface` is the offscreen target (none for a window).
  SdlGraphics(SdlRendererPtr renderer, SdlSurfacePtr surface);
  ~SdlGraphics() override;

  Vec2 outputSize() const override;
  void Clear(Color color) override;
  void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                    int indexCount) override;
  void DrawGeometry(const std::shared_ptr<Texture>& texture, const Vertex* vertices, int vertexCount,
                    const int* indices, int indexCount) override;
  void SetOpaqueGeometry(bool opaque) override;
  void PushClip(Rect screenRect) override;
  void PopClip() override;
  void Present() override;
  void SetRasterizing(bool on) override { rasterizing_ = on; }
  bool referencePixels() const override { return software_; }
  std::shared_ptr<Texture> ReadPixels() override;
  SDL_Renderer* sdlRenderer() const override { return renderer_.get(); }

  TextureCache& textures() { return textures_; }

 private:
  void Submit(SDL_Texture* texture, bool wantedTexture, const Vertex* vertices, int vertexCount,
              const int* indices, int indexCount);
  void ApplyClip();
  // The vertices of a pixelUv texture with their coordinates scaled to 0..1, in a buffer of ours.
  const Vertex* NormalisedUv(const Texture& texture, const Vertex* vertices, int vertexCount);
  // The software renderer's copy of a batch with every corner on a whole pixel (see Submit).
  const Vertex* Snapped(const Vertex* vertices, int vertexCount);

  // Declared in this order so that textures go before the renderer, and the renderer before its surface.
  SdlSurfacePtr surface_;
  SdlRendererPtr renderer_;
  TextureCache textures_;
  std::vector<SDL_Rect> clips_;
  std::vector<Vertex> scratch_;
  bool warnedGeometry_ = false;
  bool opaque_ = false;
  bool rasterizing_ = true;
  bool software_ = false;
  std::vector<Vertex> snapped_;
};

}  // namespace engine
