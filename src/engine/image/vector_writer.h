#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/sdl_handles.h"

namespace engine {

// An SDL_RWops that appends to `out` (SDL's memory streams have a fixed size). `out` must outlive it.
SdlRwOpsPtr MakeVectorWriter(std::vector<std::uint8_t>& out);

}  // namespace engine
