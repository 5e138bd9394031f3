#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct RwOpsCloser {
  void operator()(SDL_RWops* rw) const {
    if (rw) SDL_RWclose(rw);
  }
};
using RwOpsPtr = std::unique_ptr<SDL_RWops, RwOpsCloser>;

// An SDL_RWops that appends to `out` (SDL's memory streams have a fixed size). `out` must outlive it.
RwOpsPtr MakeVectorWriter(std::vector<std::uint8_t>& out);

}  // namespace engine
