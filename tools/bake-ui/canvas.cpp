/*
 * Paints shapes, text and images onto a supersampled, premultiplied float buffer and averages it
 * down to a straight 8-bit image. Fill and Soft hand a signed distance shape to Composite, which
 * asks for coverage and paint at each sample; Text and Place compute their own samples. All of
 * them end in Blend, so the order of calls is the stacking order. Resolve only reads the buffer,
 * so painting can go on after it. SDL_ttf must be initialised before Text is used.
 */
#include "canvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>

namespace bakeui {

namespace {

constexpr int THREADS = 4;

// Needs e0 and e1 to differ; the result eases from 0 at e0 to 1 at e1.
float Smoothstep(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Runs rows [y0, y1) in a few threads; each row is independent.
template <typename RowFn>
void ForRows(int y0, int y1, RowFn row) {
  int rows = y1 - y0;
  if (rows <= 0) return;
  // Short ranges stay on the calling thread and start no workers.
  if (rows < 64) {
    for (int y = y0; y < y1; ++y) row(y);
    return;
  }
  std::vector<std::thread> workers;
  // Rows are dealt out in turn: from y0 = 0, worker 1 takes rows 1, 5, 9 and so on, which spreads
  // a costly region over all workers.
  for (int t = 0; t < THREADS; ++t) {
    workers.emplace_back([=] {
      for (int y = y0 + t; y < y1; y += THREADS) row(y);
    });
  }
  // Must finish before returning, because the copied row function may hold references to the
  // caller's locals, as it does in Composite.
  for (auto& w : workers) w.join();
}

// Fully transparent pixels take the colour of their visible neighbours, so linear filtering
// at run time never blends a dark fringe into an edge.
void BleedColour(RgbaImage& image) {
  // Each pass carries colour one pixel further, so it reaches four pixels out. Reading `image` and
  // writing `next` keeps a pixel filled in this pass from spreading again within it.
  for (int pass = 0; pass < 4; ++pass) {
    RgbaImage next = image;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        std::uint8_t* d = &next.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
        // Alpha 0 with all colour bytes 0 marks a pixel as not yet filled. Once it has a colour,
        // later passes leave it alone.
        if (d[3] != 0 || image.At(x, y)[0] + image.At(x, y)[1] + image.At(x, y)[2] != 0) continue;
        int sum[3] = {0, 0, 0};
        int count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
            const std::uint8_t* s = image.At(nx, ny);
            // Skips only unfilled neighbours; visible black has alpha above 0 and still counts
            // towards the average.
            if (s[3] == 0 && s[0] + s[1] + s[2] == 0) continue;
            for (int c = 0; c < 3; ++c) sum[c] += s[c];
            ++count;
          }
        }
        if (count == 0) continue;
        // Alpha stays 0, so the pixel remains invisible.
        for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(sum[c] / count);
      }
    }
    image = std::move(next);
  }
}

}  // namespace

Paint Solid(Color c) {
  return [c](Vec2) { return c; };
}

// Mixes straight components and does not clamp t; both gradients clamp it before calling.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color WithAlpha(Color c, float a) {
  return {c.r, c.g, c.b, a};
}

// Projects the point onto the line from a to b: with a = (0, 0), b = (10, 0) and p = (5, 7), t =
// 50 / 100 = 0.5. The two points must differ, since len2 is the divisor.
Paint LinearGradient(Vec2 a, Color ca, Vec2 b, Color cb) {
  Vec2 ab = b - a;
  float len2 = ab.x * ab.x + ab.y * ab.y;
  return [=](Vec2 p) {
    float t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f);
    return Mix(ca, cb, t);
  };
}

Paint RadialGradient(Vec2 centre, float radius, Color inner, Color outer) {
  return [=](Vec2 p) { return Mix(inner, outer, std::clamp((p - centre).Length() / radius, 0.0f, 1.0f)); };
}

// The buffer size is computed from hiWidth_ and hiHeight_, so the class has to declare those two
// before premultiplied_.
Canvas::Canvas(int width, int height, float designScale, int supersample)
    : width_(width),
      height_(height),
      scale_(designScale),
      ss_(supersample),
      hiWidth_(width * supersample),
      hiHeight_(height * supersample),
      premultiplied_(static_cast<std::size_t>(hiWidth_) * hiHeight_ * 4, 0.0f) {}

// Takes a straight colour, premultiplies it by alpha times coverage and lays it over the sample.
// The index counts samples, not floats.
void Canvas::Blend(std::size_t index, Color c, float coverage) {
  float a = c.a * coverage;
  if (a <= 0) return;
  float* d = &premultiplied_[index * 4];
  float keep = 1 - a;
  d[0] = c.r * a + d[0] * keep;
  d[1] = c.g * a + d[1] * keep;
  d[2] = c.b * a + d[2] * keep;
  d[3] = a + d[3] * keep;
}

// `coverage` gets the sample point in design units plus k, and returns 0 to 1. Rows may run on
// several threads, so `coverage` and `paint` must be callable concurrently; Blend needs no lock
// because each row writes only its own samples.
template <typename Coverage>
void Canvas::Composite(const Box& bounds, const Paint& paint, float opacity, Coverage coverage) {
  // Samples per design unit, and the sample window the bounds cover (plus a margin for the edge).
  float k = scale_ * static_cast<float>(ss_);
  // With a design scale of 2 and 4 samples per pixel, k is 8, so bounds from x = 1 to 3 cover
  // samples 6 up to 26.
  int sx0 = std::max(0, static_cast<int>(std::floor(bounds.x0 * k)) - 2);
  int sy0 = std::max(0, static_cast<int>(std::floor(bounds.y0 * k)) - 2);
  int sx1 = std::min(hiWidth_, static_cast<int>(std::ceil(bounds.x1 * k)) + 2);
  int sy1 = std::min(hiHeight_, static_cast<int>(std::ceil(bounds.y1 * k)) + 2);
  ForRows(sy0, sy1, [&](int sy) {
    for (int sx = sx0; sx < sx1; ++sx) {
      Vec2 p{(static_cast<float>(sx) + 0.5f) / k, (static_cast<float>(sy) + 0.5f) / k};
      float cov = coverage(p, k);
      if (cov <= 0) continue;
      Blend(static_cast<std::size_t>(sy) * hiWidth_ + sx, paint(p), cov * opacity);
    }
  });
}

// The shape returns a distance that is negative inside. Times k it is in samples, which gives an
// edge one sample wide: 0.5 on the outline, 1 from half a sample inside, 0 from half a sample
// outside.
void Canvas::Fill(const Shape& shape, const Paint& paint, float opacity) {
  Composite(shape.bounds, paint, opacity,
            [&](Vec2 p, float k) { return std::clamp(0.5f - shape(p) * k, 0.0f, 1.0f); });
}

// Coverage falls from 1 at `blur` inside the outline to 0 at `blur` outside. The bounds grow by
// the same amount, or the outer half would be cut off. `blur` must be above 0.
void Canvas::Soft(const Shape& shape, Color c, float blur) {
  Composite(shape.bounds.Grown(blur), Solid(c), 1,
            [&](Vec2 p, float) { return 1 - Smoothstep(-blur, blur, shape(p)); });
}

void Canvas::Text(const std::string& utf8, const std::string& fontPath, float size, Vec2 centre, Color c,
                  float outline, Color outlineColor) {
  float k = scale_ * static_cast<float>(ss_);
  // The font is opened at sample resolution, so Resolve smooths text along with the shapes; the
  // size is kept at 1 or more.
  std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font(
      TTF_OpenFont(fontPath.c_str(), std::max(1, static_cast<int>(std::lround(size * k)))), TTF_CloseFont);
  if (!font) {
    std::fprintf(stderr, "bake-ui: cannot open font %s: %s\n", fontPath.c_str(), TTF_GetError());
    return;
  }
  auto stamp = [&](Color colour, int outlinePx) {
    // The outline is a setting on the font itself, so each stamp sets it anew and the final one
    // puts it back to 0.
    TTF_SetFontOutline(font.get(), outlinePx);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rendered(
        TTF_RenderUTF8_Blended(font.get(), utf8.c_str(), SDL_Color{255, 255, 255, 255}), SDL_FreeSurface);
    if (!rendered) return;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) return;
    // The glyph box is centred on `centre`; the font's own ascent and descent set its height.
    int left = static_cast<int>(std::lround(centre.x * k)) - rgba->w / 2;
    int top = static_cast<int>(std::lround(centre.y * k)) - rgba->h / 2;
    const auto* px = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
      int sy = top + y;
      if (sy < 0 || sy >= hiHeight_) continue;
      for (int x = 0; x < rgba->w; ++x) {
        int sx = left + x;
        if (sx < 0 || sx >= hiWidth_) continue;
        // Only the alpha of the white glyph is used, as coverage for `colour`. Rows are stepped by
        // pitch because a surface may pad them.
        float cov = static_cast<float>(px[y * rgba->pitch + x * 4 + 3]) / 255.0f;
        Blend(static_cast<std::size_t>(sy) * hiWidth_ + sx, colour, cov);
      }
    }
  };
  // The outline goes first so that the text lies on top; both are centred on the same point, so it
  // shows evenly all round.
  if (outline > 0) stamp(outlineColor, static_cast<int>(std::lround(outline * k)));
  stamp(c, 0);
}

// x and y are output pixels, not design units. Each image pixel fills a whole block of ss_ by ss_
// samples, so on an empty canvas Resolve averages it back to about the same value.
void Canvas::Place(const RgbaImage& image, int x, int y) {
  for (int iy = 0; iy < image.height; ++iy) {
    for (int ix = 0; ix < image.width; ++ix) {
      const std::uint8_t* s = image.At(ix, iy);
      Color c{s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f, s[3] / 255.0f};
      for (int j = 0; j < ss_; ++j) {
        int sy = (y + iy) * ss_ + j;
        if (sy < 0 || sy >= hiHeight_) continue;
        for (int i = 0; i < ss_; ++i) {
          int sx = (x + ix) * ss_ + i;
          if (sx < 0 || sx >= hiWidth_) continue;
          Blend(static_cast<std::size_t>(sy) * hiWidth_ + sx, c, 1);
        }
      }
    }
  }
}

RgbaImage Canvas::Resolve() const {
  RgbaImage out(width_, height_);
  float n = static_cast<float>(ss_ * ss_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (int j = 0; j < ss_; ++j) {
        const float* row = &premultiplied_[(static_cast<std::size_t>(y * ss_ + j) * hiWidth_ + x * ss_) * 4];
        // A row holds four interleaved channels per sample, so i % 4 selects the channel.
        for (int i = 0; i < ss_ * 4; ++i) sum[i % 4] += row[i];
      }
      float a = sum[3] / n;
      std::uint8_t* d = &out.pixels[(static_cast<std::size_t>(y) * width_ + x) * 4];
      auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
      };
      // Divides the alpha back out: with 2 x 2 samples and one of them opaque red, a is 0.25 and
      // red is 1 / 4 / 0.25 = 1, so the pixel is full red with alpha 64. Without coverage there is
      // nothing to divide by.
      if (a > 0) {
        d[0] = byte(sum[0] / n / a);
        d[1] = byte(sum[1] / n / a);
        d[2] = byte(sum[2] / n / a);
      }
      d[3] = byte(a);
    }
  }
  // Has to run last, since it looks at the final bytes to tell empty pixels from coloured ones.
  BleedColour(out);
  return out;
}

}  // namespace bakeui
