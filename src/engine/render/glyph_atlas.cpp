#include "engine/render/glyph_atlas.h"

#include <algorithm>
#include <vector>

namespace engine {

GlyphAtlas::GlyphAtlas(int size) : texture_(std::make_shared<Texture>(size, size, TextureFormat::Alpha)) {
  // Alpha over white, so that filtered edges fade to clear rather than to black.
  texture_->linearFilter = true;
  texture_->pixelUv = true;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  for (;;) {
    const int width = texture_->width(), height = texture_->height();
    if (shelfX_ + w + PADDING > width && shelfX_ > 0 && shelfY_ + shelfHeight_ + h + 2 * PADDING <= height) {
      shelfX_ = 0;
      shelfY_ += shelfHeight_;
      shelfHeight_ = 0;
    }
    if (shelfX_ + w + PADDING <= width && w + 2 * PADDING <= width && shelfY_ + h + 2 * PADDING <= height)
      break;
    if (!Grow()) return false;
  }
  x = shelfX_ + PADDING;
  y = shelfY_ + PADDING;
  shelfX_ += w + PADDING;
  shelfHeight_ = std::max(shelfHeight_, h + PADDING);
  return true;
}

bool GlyphAtlas::Grow() {
  const int width = texture_->width(), height = texture_->height();
  if (width >= MAX_SIZE) return false;
  const int grownWidth = width * 2, grownHeight = height * 2;
  // Rows are stored bottom-up: glyph row y (from the top) moves from row height-1-y to grownHeight-1-y.
  std::vector<std::uint8_t> grown(
      static_cast<std::size_t>(grownWidth) * static_cast<std::size_t>(grownHeight), 0);
  const std::uint8_t* old = texture_->data();
  for (int y = 0; y < height; ++y)
    std::copy_n(old + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width), width,
                grown.begin() + static_cast<std::ptrdiff_t>(grownHeight - 1 - y) * grownWidth);
  texture_->Replace(grownWidth, grownHeight, std::move(grown));
  return true;
}

}  // namespace engine
