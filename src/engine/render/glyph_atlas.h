#pragma once

#include <cstdint>
#include <memory>

#include "engine/image/texture.h"

namespace engine {

// An alpha texture that glyph images are packed into on shelves, left to right. It starts small and
// doubles when full, up to MAX_SIZE, keeping every glyph at the pixel where it was: vertices
// address it in pixels (Texture::pixelUv), so growing never moves a glyph a mesh already holds.
class GlyphAtlas {
 public:
  static constexpr int INITIAL_SIZE = 512;
  static constexpr int MAX_SIZE = 4096;
  // Transparent pixels around each glyph, so that linear filtering never picks up a neighbour.
  static constexpr int PADDING = 2;

  explicit GlyphAtlas(int size = INITIAL_SIZE);

  // A free w x h place (top-down rows); false when even the largest atlas is full.
  bool Place(int w, int h, int& x, int& y);
  // Writes coverage values at (x, y) (top-down rows): `at(gx, gy)` for each pixel of w x h.
  template <typename Coverage>
  void Write(int x, int y, int w, int h, Coverage at) {
    const int rows = texture_->height(), width = texture_->width();
    std::uint8_t* data = texture_->MutableData();
    for (int gy = 0; gy < h; ++gy) {
      const std::size_t row = static_cast<std::size_t>(rows - 1 - (y + gy));
      for (int gx = 0; gx < w; ++gx)
        data[row * static_cast<std::size_t>(width) + static_cast<std::size_t>(x + gx)] = at(gx, gy);
    }
  }

  const std::shared_ptr<Texture>& texture() const { return texture_; }

 private:
  bool Grow();

  std::shared_ptr<Texture> texture_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine
