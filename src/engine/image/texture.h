#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

// What a texture stores per pixel: red, green, blue and alpha, or alpha alone over white (glyph
// coverage, a quarter of the memory).
enum class TextureFormat { Rgba, Alpha };

// An image with readable pixels. Pixel (0, 0) is the bottom-left; rows are stored bottom-up.
// Drawing uploads it to the GPU lazily; every change bumps `version` so the upload is refreshed.
class Texture {
 public:
  // Makes the RGBA pixels (bottom row first) of a texture whose size is known before them.
  using PixelSource = std::function<std::vector<std::uint8_t>()>;

  Texture(int width, int height, TextureFormat format = TextureFormat::Rgba);  // transparent black
  Texture(int width, int height, std::vector<std::uint8_t> rgbaBottomUp);
  // RGBA pixels that `source` makes the first time anything reads them (drawing uploads them), on
  // the thread that does: art no screen has shown yet costs nothing but its size. Pixels it does
  // not make stay transparent.
  Texture(int width, int height, PixelSource source);

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  int bytesPerPixel() const { return format_ == TextureFormat::Alpha ? 1 : 4; }
  std::uint64_t version() const { return version_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // An alpha texture reads as white with its alpha and keeps only the alpha it is given.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  // bytesPerPixel() bytes per pixel, row y = 0 first (the bottom row).
  const std::uint8_t* data() const { return pixels().data(); }
  std::uint8_t* MutableData() {
    MakePixels();
    ++version_;
    return pixels_.data();
  }
  const std::vector<std::uint8_t>& pixels() const {
    MakePixels();
    return pixels_;
  }
  // Whether the pixels of a texture made from a PixelSource are still to be made.
  bool pixelsPending() const { return static_cast<bool>(source_); }
  void Fill(Color c);
  void MarkChanged() { ++version_; }
  // New size and pixels (bottom row first, in this texture's format), as a resize in place does.
  void Replace(int width, int height, std::vector<std::uint8_t> bottomUp);

  // Textures that are drawn scaled down look smoother with linear filtering; pixel art uses nearest.
  bool linearFilter = false;
  // Vertices address this texture in pixels, (0, 0) at the top-left, instead of 0..1: a texture
  // that grows (a glyph atlas) keeps the coordinates that meshes already hold. The backend scales
  // them when it draws.
  bool pixelUv = false;

  // Expires with this texture. Drawing backends key their uploads by address and check this, so a
  // new texture at a recycled address never shows an old upload. Copies get their own.
  std::weak_ptr<const void> liveness() const { return liveness_.token; }

 private:
  struct LivenessToken {
    std::shared_ptr<const void> token = std::make_shared<char>();
    LivenessToken() = default;
    LivenessToken(const LivenessToken&) : token(std::make_shared<char>()) {}
    LivenessToken& operator=(const LivenessToken&) {
      token = std::make_shared<char>();
      return *this;
    }
  };

  void MakePixels() const {
    if (source_) MakePendingPixels();
  }
  void MakePendingPixels() const;

  int width_;
  int height_;
  TextureFormat format_ = TextureFormat::Rgba;
  mutable std::vector<std::uint8_t> pixels_;
  mutable PixelSource source_;
  std::uint64_t version_ = 1;
  std::string name_;
  LivenessToken liveness_;
};

// A rectangle of a texture shown at `pixelsPerUnit` pixels per world unit around `pivot`
// (0..1 within the rectangle; (0.5, 0.5) is the centre).
struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;  // in texture pixels, from the bottom-left
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  // Borders in pixels (left, bottom, right, top) for nine-slice drawing in the user interface.
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

  static Sprite FromTexture(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f}, float ppu = 100);
  Vec2 worldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
  explicit operator bool() const { return texture != nullptr; }
};

}  // namespace engine
