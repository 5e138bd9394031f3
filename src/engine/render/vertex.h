#pragma once

#include <cstdint>

#include "engine/math/vec.h"

namespace engine {

// One vertex in screen pixels (origin top-left, y down), laid out exactly like SDL_Vertex so that
// batches go to SDL_RenderGeometry without a copy.
struct Vertex {
  float x = 0, y = 0;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;

  static Vertex Make(Vec2 p, Color c, Vec2 uv = {}) {
    return {p.x,  p.y, Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a),
            uv.x, uv.y};
  }
};

}  // namespace engine
