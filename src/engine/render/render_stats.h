#pragma once

namespace engine {

// What one Render call did; tests and benchmarks read it to prove that work scales with what is on screen.
struct RenderStats {
  int cameras = 0;
  int renderersDrawn = 0;  // meshes, sprites and other renderers that passed culling
  int geometryCalls = 0;   // SDL_RenderGeometry calls made for the world (overlays not counted)
  int labelsVisited = 0;   // labels whose bounds were tested against a view
  int labelsDrawn = 0;
  int glyphQuads = 0;  // glyph quads emitted into label batches
};

}  // namespace engine
