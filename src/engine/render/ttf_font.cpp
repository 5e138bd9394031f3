/*
 * Draws characters into a single alpha atlas as they are first needed, and lays out lines as quads
 * that point into it. Open loads the font, and the constructor sets up the atlas and the fallback
 * box. MeasureWidth and AppendLine share WalkLine, which gets each glyph from GlyphFor; a new one
 * goes through Rasterise and Place, which may call Grow. Measuring text can therefore change the
 * atlas, even though these methods are const.
 */
#include "engine/render/ttf_font.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/sdl_handles.h"
#include "engine/render/utf8_decoder.h"

namespace engine {

namespace {

// Transparent pixels around each glyph, so that linear filtering never picks up a neighbour.
constexpr int PADDING = 2;

bool InitialiseTtf() {
  // The static runs its initialiser once, so a failed start is remembered and logged a single
  // time; later calls to Open just return null.
  static const bool ready = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    Log::Error(std::string("Font: SDL_ttf cannot start: ") + TTF_GetError());
    return false;
  }();
  return ready;
}

// Covers newline (0x0A) and tab (0x09) as well, so WalkLine drops them and text stays on one line.
bool IsControl(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

}  // namespace

std::shared_ptr<TtfFont> TtfFont::Open(const std::string& path, int pixelSize) {
  if (!InitialiseTtf()) return nullptr;
  if (pixelSize <= 0 || pixelSize > 512) {
    Log::Error("Font: pixel size " + std::to_string(pixelSize) + " is out of range for " + path);
    return nullptr;
  }
  // Through SDL_RWops, so that phones can read fonts from the app's packaged assets.
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) {
    Log::Error("Font: cannot open " + path + ": " + SDL_GetError());
    return nullptr;
  }
  // The 1 hands the stream over to SDL_ttf, which closes it even when the font cannot be read.
  TtfFontPtr font(TTF_OpenFontRW(file, 1, pixelSize));
  if (!font) {
    Log::Error("Font: cannot read " + path + ": " + TTF_GetError());
    return nullptr;
  }
  auto result = std::make_shared<TtfFont>(std::move(font), pixelSize);
  result->atlas_->SetName("font atlas " + path);
  return result;
}

// The metrics are read through font_, so the class must declare font_ before them. The font must
// not be null.
TtfFont::TtfFont(TtfFontPtr font, int pixelSize, int atlasSize)
    : font_(std::move(font)),
      pixelSize_(pixelSize),
      lineHeight_(static_cast<float>(TTF_FontLineSkip(font_.get()))),
      ascent_(static_cast<float>(TTF_FontAscent(font_.get()))),
      atlas_(std::make_shared<Texture>(atlasSize, atlasSize, TextureFormat::Alpha)) {
  TTF_SetFontKerning(font_.get(), 1);
  // Alpha over white, so that filtered edges fade to clear rather than to black.
  atlas_->linearFilter = true;
  atlas_->pixelUv = true;
  // Made at construction, while the atlas is still empty, so that later glyphs cannot take its
  // room.
  MakeBoxGlyph();
}

bool TtfFont::Provides(char32_t cp) const {
  return cp <= 0x10FFFF && TTF_GlyphIsProvided32(font_.get(), static_cast<Uint32>(cp)) != 0;
}

// Returns the glyph's top left pixel, with y counted down from the atlas's top. Callers must read
// the atlas's size and data after this call, since growing replaces both.
bool TtfFont::Place(int w, int h, int& x, int& y) const {
  // Shelf packing: glyphs left to right, a new shelf when the row is full; a full atlas grows.
  for (;;) {
    const int width = atlas_->width(), height = atlas_->height();
    // In an atlas 256 wide with shelfX_ at 240, a glyph 20 wide needs 262 and moves to a new
    // shelf. An empty shelf is never left this way, since another would be no wider.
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
  // A glyph 10 wide on an empty shelf fills columns 2 to 11 and sets shelfX_ to 12. The next one
  // starts at 14, which leaves columns 12 and 13 clear.
  shelfX_ += w + PADDING;
  shelfHeight_ = std::max(shelfHeight_, h + PADDING);
  return true;
}

bool TtfFont::Grow() const {
  const int width = atlas_->width(), height = atlas_->height();
  // The atlas starts square and both sides double together, so testing the width covers the
  // height.
  if (width >= MAX_ATLAS_SIZE) return false;
  const int grownWidth = width * 2, grownHeight = height * 2;
  // Rows are stored bottom-up: glyph row y (from the top) moves from row height-1-y to grownHeight-1-y.
  std::vector<std::uint8_t> grown(
      static_cast<std::size_t>(grownWidth) * static_cast<std::size_t>(grownHeight), 0);
  const std::uint8_t* old = atlas_->data();
  // Growing from 256 to 512 rows moves stored row 255, the top one, to 511. New room opens to the
  // right and below, so recorded glyph positions still hold.
  for (int y = 0; y < height; ++y)
    std::copy_n(old + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width), width,
                grown.begin() + static_cast<std::ptrdiff_t>(grownHeight - 1 - y) * grownWidth);
  atlas_->Replace(grownWidth, grownHeight, std::move(grown));
  return true;
}

void TtfFont::MakeBoxGlyph() {
  // A hollow box about the size of a capital letter, for characters the font lacks.
  const int w = std::max(4, pixelSize_ / 2), h = std::max(6, pixelSize_ * 7 / 10);
  const int stroke = std::max(1, pixelSize_ / 16);
  int x = 0, y = 0;
  if (!Place(w, h, x, y)) return;
  const int rows = atlas_->height();
  std::uint8_t* data = atlas_->MutableData();
  for (int gy = 0; gy < h; ++gy)
    for (int gx = 0; gx < w; ++gx) {
      bool edge = gx < stroke || gy < stroke || gx >= w - stroke || gy >= h - stroke;
      if (!edge) continue;
      std::size_t row = static_cast<std::size_t>(rows - 1 - (y + gy));
      data[row * static_cast<std::size_t>(atlas_->width()) + static_cast<std::size_t>(x + gx)] = 255;
    }
  box_.x = x;
  box_.y = y;
  box_.w = w;
  box_.h = h;
  box_.offsetX = static_cast<float>(pixelSize_) * 0.08f;
  // Stands the box on the baseline: with an ascent of 26 and a height of 22, its top is 4 below
  // the top of the line.
  box_.offsetY = ascent_ - static_cast<float>(h);
  box_.advance = static_cast<float>(w) + static_cast<float>(pixelSize_) * 0.16f;
}

// False makes GlyphFor fall back to the box. True can also mean a blank character, for which only
// the advance was set.
bool TtfFont::Rasterise(char32_t cp, Glyph& out) const {
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font_.get(), static_cast<Uint32>(cp), &minX, &maxX, &minY, &maxY, &advance) != 0)
    return false;
  out.advance = static_cast<float>(advance);
  SdlSurfacePtr rendered(
      TTF_RenderGlyph32_Blended(font_.get(), static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255}));
  if (!rendered) return true;  // blank glyph (a space): advance only
  SdlSurfacePtr rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return false;

  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  // RGBA32 is defined by byte order, so alpha is the fourth byte on any machine. Rows are stepped
  // by pitch because a surface may pad them.
  auto alphaAt = [&](int x, int y) { return pixels[y * rgba->pitch + x * 4 + 3]; };
  // The box starts inside out, so the first visible pixel sets all four sides, and x1 stays -1
  // when there is none.
  int x0 = rgba->w, x1 = -1, y0 = rgba->h, y1 = -1;
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      if (alphaAt(x, y) != 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return true;

  // Both ends are inclusive: x0 = 3 and x1 = 10 make a width of 8. Cropping to the ink saves atlas
  // room, and the offsets below put back the margin that was cut.
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  int ax = 0, ay = 0;
  if (!Place(w, h, ax, ay)) {
    if (!atlasFullLogged_) {
      atlasFullLogged_ = true;
      Log::Warning("Font: the glyph atlas is full; further characters show as a box");
    }
    return false;
  }
  const int atlasWidth = atlas_->width(), rows = atlas_->height();
  std::uint8_t* data = atlas_->MutableData();
  for (int gy = 0; gy < h; ++gy) {
    std::size_t row = static_cast<std::size_t>(rows - 1 - (ay + gy));
    for (int gx = 0; gx < w; ++gx)
      data[row * static_cast<std::size_t>(atlasWidth) + static_cast<std::size_t>(ax + gx)] =
          alphaAt(x0 + gx, y0 + gy);
  }
  // SDL_ttf puts the pen at the surface's left edge, or further right when the glyph overhangs left.
  out.x = ax;
  out.y = ay;
  out.w = w;
  out.h = h;
  // With minX = -2 and ink from column 0 the offset is -2, so the glyph reaches back behind the
  // pen. With minX = 1 and ink from column 1 it is 1.
  out.offsetX = static_cast<float>(std::min(0, minX) + x0);
  out.offsetY = static_cast<float>(y0);
  return true;
}

const TtfFont::Glyph& TtfFont::GlyphFor(char32_t cp) const {
  if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
  Glyph glyph;
  // The box is cached under the missing character too, so a failed glyph is not tried again.
  if (!Provides(cp) || !Rasterise(cp, glyph)) glyph = box_;
  return glyphs_.emplace(cp, glyph).first->second;
}

float TtfFont::Kerning(char32_t previous, char32_t cp) const {
  // WalkLine passes 0 for the first character, which has nothing to kern against.
  if (previous == 0) return 0;
  return static_cast<float>(
      TTF_GetFontKerningSizeGlyphs32(font_.get(), static_cast<Uint32>(previous), static_cast<Uint32>(cp)));
}

template <typename Visit>
float TtfFont::WalkLine(std::string_view utf8, Visit visit) const {
  float pen = 0;
  char32_t previous = 0;
  Utf8Decoder decoder(utf8);
  while (!decoder.AtEnd()) {
    char32_t cp = decoder.Next();
    // Skipped before previous is updated, so the characters on either side of a control character
    // kern with each other.
    if (IsControl(cp)) continue;
    pen += Kerning(previous, cp);
    previous = cp;
    const Glyph& g = GlyphFor(cp);
    visit(pen, g);
    pen += g.advance;
  }
  return pen;
}

float TtfFont::MeasureWidth(std::string_view utf8, float scale) const {
  // The sum of advances and kerning, not the width of the ink, so a trailing space counts.
  return WalkLine(utf8, [](float, const Glyph&) {}) * scale;
}

void TtfFont::AppendLine(std::string_view utf8, Vec2 topLeft, float scale, Color color,
                         std::vector<Vertex>& vertices, std::vector<int>& indices) const {
  WalkLine(utf8, [&](float pen, const Glyph& g) {
    if (g.w <= 0 || g.h <= 0) return;
    float x0 = topLeft.x + (pen + g.offsetX) * scale, y0 = topLeft.y + g.offsetY * scale;
    float x1 = x0 + static_cast<float>(g.w) * scale, y1 = y0 + static_cast<float>(g.h) * scale;
    // In atlas pixels (Texture::pixelUv): glyphs keep them when the atlas grows.
    float u0 = static_cast<float>(g.x), v0 = static_cast<float>(g.y);
    float u1 = static_cast<float>(g.x + g.w), v1 = static_cast<float>(g.y + g.h);
    // Indices count from the vertices already in the list, so several lines can share it: with 8
    // present, the next glyph adds 8, 9, 10, 8, 10, 11.
    int base = static_cast<int>(vertices.size());
    vertices.push_back(Vertex::Make({x0, y0}, color, {u0, v0}));
    vertices.push_back(Vertex::Make({x1, y0}, color, {u1, v0}));
    vertices.push_back(Vertex::Make({x1, y1}, color, {u1, v1}));
    vertices.push_back(Vertex::Make({x0, y1}, color, {u0, v1}));
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
  });
}

}  // namespace engine
