/*
 * Crops, scales, composites and shrinks float images, and writes finished bytes to a PNG. The
 * image steps work on premultiplied, top-down pixels, which lets them add weighted colours
 * directly. WritePng stands apart: it takes straight bytes, the form that Reduced holds, and turns
 * the rows over for the engine.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>

#include "engine/image/image_codec.h"

namespace bake {

Image CropToContent(const Image& src, float minAlpha) {
  // The bounds start inside out, so the first pixel found sets all four. If none is found x1 stays
  // -1 and the result is empty.
  int x0 = src.width, y0 = src.height, x1 = -1, y1 = -1;
  for (int y = 0; y < src.height; ++y) {
    for (int x = 0; x < src.width; ++x) {
      if (src.At(x, y).a < minAlpha) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return {};
  Image out(x1 - x0 + 1, y1 - y0 + 1);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.At(x, y) = src.At(x + x0, y + y0);
  return out;
}

namespace {

Pixel Sample(const Image& src, float u, float v) {
  // Texel centres sit at half-integers; outside the image everything is transparent.
  float fx = u - 0.5f, fy = v - 0.5f;
  // floor, not a plain cast, which rounds towards zero: -0.3 must give -1 so that the left
  // neighbour falls outside the image.
  int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
  Pixel out;
  for (int dy = 0; dy < 2; ++dy) {
    for (int dx = 0; dx < 2; ++dx) {
      int sx = ix + dx, sy = iy + dy;
      // A neighbour outside adds nothing but its weight is not shared out, so borders fade into
      // transparency.
      if (sx < 0 || sy < 0 || sx >= src.width || sy >= src.height) continue;
      float w = (dx ? tx : 1 - tx) * (dy ? ty : 1 - ty);
      const Pixel& p = src.At(sx, sy);
      out.r += p.r * w;
      out.g += p.g * w;
      out.b += p.b * w;
      out.a += p.a * w;
    }
  }
  return out;
}

}  // namespace

void DrawScaled(Image& dst, const Image& src, float x, float y, float w, float h, bool mirror) {
  // An empty source, as CropToContent may return, draws nothing, and a zero size would divide by
  // zero below.
  if (src.width == 0 || w <= 0 || h <= 0) return;
  int px0 = std::max(0, static_cast<int>(std::floor(x))), py0 = std::max(0, static_cast<int>(std::floor(y)));
  int px1 = std::min(dst.width, static_cast<int>(std::ceil(x + w)));
  int py1 = std::min(dst.height, static_cast<int>(std::ceil(y + h)));
  float sx = static_cast<float>(src.width) / w, sy = static_cast<float>(src.height) / h;
  for (int py = py0; py < py1; ++py) {
    for (int px = px0; px < px1; ++px) {
      float u = (static_cast<float>(px) + 0.5f - x) * sx;
      float v = (static_cast<float>(py) + 0.5f - y) * sy;
      // Flips about the middle of the source: with a width of 10, u = 2.5 reads at 7.5.
      if (mirror) u = static_cast<float>(src.width) - u;
      Pixel s = Sample(src, u, v);
      if (s.a <= 0) continue;
      Pixel& d = dst.At(px, py);
      float k = 1 - s.a;
      d = {s.r + d.r * k, s.g + d.g * k, s.b + d.b * k, s.a + d.a * k};
    }
  }
}

Image Downsample(const Image& src, int factor) {
  // Whole division drops the remainder: 10 pixels by a factor of 4 give 2, and the last two
  // columns are not read. The factor must be at least 1.
  Image out(src.width / factor, src.height / factor);
  float inv = 1.0f / static_cast<float>(factor * factor);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      Pixel sum;
      for (int dy = 0; dy < factor; ++dy) {
        for (int dx = 0; dx < factor; ++dx) {
          const Pixel& p = src.At(x * factor + dx, y * factor + dy);
          sum.r += p.r;
          sum.g += p.g;
          sum.b += p.b;
          sum.a += p.a;
        }
      }
      out.At(x, y) = {sum.r * inv, sum.g * inv, sum.b * inv, sum.a * inv};
    }
  }
  return out;
}

// Expects width * height * 4 bytes. Row 0 is copied to row height - 1, and so on.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgbaTopDown) {
  std::vector<std::uint8_t> bottomUp(rgbaTopDown.size());
  auto rowBytes = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    std::copy_n(
        rgbaTopDown.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * rowBytes), rowBytes,
        bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * rowBytes));
  }
  engine::Texture texture(width, height, std::move(bottomUp));
  return engine::SavePngFile(path, texture).ok();
}

}  // namespace bake
