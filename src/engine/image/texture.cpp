/*
 * Keeps an image's pixels in memory, bottom row first, and makes them on demand when a source was
 * given instead of data. Pixel reads, single-pixel writes and fills run a pending source first, so
 * they can index the vector directly; replacing the contents drops the source. Changes raise the
 * version, which tells drawing code that its upload is stale.
 */
#include "engine/image/texture.h"

#include <algorithm>

namespace engine {

// The size and format must be initialised before the pixels, whose length is computed from them.
Texture::Texture(int width, int height, TextureFormat format)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      format_(format),
      pixels_(
          static_cast<size_t>(width_) * static_cast<size_t>(height_) * static_cast<size_t>(bytesPerPixel()),
          0) {}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgbaBottomUp)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(std::move(rgbaBottomUp)) {
  // Short data is padded with transparent black and excess is cut, so in-range indexing stays
  // valid.
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

Texture::Texture(int width, int height, PixelSource source)
    : width_(std::max(0, width)), height_(std::max(0, height)), source_(std::move(source)) {}

void Texture::MakePendingPixels() const {
  // Taken first, so a source that reads this texture (it should not) cannot run twice.
  PixelSource source = std::move(source_);
  // A moved-from std::function may still test as set, so it is cleared explicitly.
  source_ = nullptr;
  pixels_ = source();
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  MakePixels();
  // At width 4, pixel (1, 2) has index 2 * 4 + 1 = 9: byte 9 in an alpha texture, bytes 36 to 39
  // in RGBA.
  const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  if (format_ == TextureFormat::Alpha) return Color::FromBytes(255, 255, 255, pixels_[at]);
  const std::uint8_t* p =
      &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  MakePixels();
  if (format_ == TextureFormat::Alpha) {
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] =
        Color::ToByte(c.a);
    ++version_;
    return;
  }
  std::uint8_t* p =
      &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  p[0] = Color::ToByte(c.r);
  p[1] = Color::ToByte(c.g);
  p[2] = Color::ToByte(c.b);
  p[3] = Color::ToByte(c.a);
  ++version_;
}

void Texture::Fill(Color c) {
  // Without this the vector could still be empty, and the source would later overwrite the fill.
  MakePixels();
  if (format_ == TextureFormat::Alpha) {
    std::fill(pixels_.begin(), pixels_.end(), Color::ToByte(c.a));
    ++version_;
    return;
  }
  const std::uint8_t px[4] = {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(px, px + 4, &pixels_[i]);
  ++version_;
}

void Texture::Replace(int width, int height, std::vector<std::uint8_t> bottomUp) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // A source left here would replace the new pixels on the next read.
  source_ = nullptr;
  pixels_ = std::move(bottomUp);
  pixels_.resize(
      static_cast<size_t>(width_) * static_cast<size_t>(height_) * static_cast<size_t>(bytesPerPixel()), 0);
  ++version_;
}

Sprite Sprite::FromTexture(std::shared_ptr<Texture> texture, Vec2 pivot, float ppu) {
  Sprite s;
  // Measured before the pointer is moved away; a null texture gives an empty rectangle.
  s.rect = {0, 0, static_cast<float>(texture ? texture->width() : 0),
            static_cast<float>(texture ? texture->height() : 0)};
  s.texture = std::move(texture);
  s.pivot = pivot;
  s.pixelsPerUnit = ppu;
  return s;
}

}  // namespace engine
