#pragma once

#include <SDL.h>

#include <memory>

namespace engine {

// Owners of SDL handles; each frees its handle with the matching SDL call.
struct SdlSurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct SdlRwOpsCloser {
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
struct SdlTextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SdlRendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
using SdlRwOpsPtr = std::unique_ptr<SDL_RWops, SdlRwOpsCloser>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;

}  // namespace engine
