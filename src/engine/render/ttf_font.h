#pragma once

#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/font.h"

namespace engine {

struct TtfFontDeleter {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using TtfFontPtr = std::unique_ptr<TTF_Font, TtfFontDeleter>;

// A Font on SDL_ttf. Characters are rasterised when first laid out into an alpha atlas (glyph
// coverage; colour comes from the vertices) that starts small and doubles when full, up to
// MAX_ATLAS_SIZE. Its vertices address the atlas in pixels (Texture::pixelUv), so growing never
// moves a glyph that a mesh already holds. Characters the font lacks show as a hollow box.
class TtfFont : public Font {
 public:
  static constexpr int INITIAL_ATLAS_SIZE = 512;
  static constexpr int MAX_ATLAS_SIZE = 4096;

  // Null, with a log line, when SDL_ttf cannot start or open the file.
  static std::shared_ptr<TtfFont> Open(const std::string& path, int pixelSize);

  TtfFont(TtfFontPtr font, int pixelSize, int atlasSize = INITIAL_ATLAS_SIZE);

  int pixelSize() const override { return pixelSize_; }
  float lineHeight() const override { return lineHeight_; }
  float ascent() const override { return ascent_; }
  float MeasureWidth(std::string_view utf8, float scale) const override;
  void AppendLine(std::string_view utf8, Vec2 topLeft, float scale, Color color,
                  std::vector<Vertex>& vertices, std::vector<int>& indices) const override;
  const std::shared_ptr<Texture>& atlas() const override { return atlas_; }

  // Whether the font itself draws this character (false: it shows as the box).
  bool Provides(char32_t cp) const;
  std::size_t glyphCount() const { return glyphs_.size(); }

 private:
  struct Glyph {
    int x = 0, y = 0, w = 0, h = 0;  // in the atlas, top-down pixel rows
    float offsetX = 0;               // ink left edge from the pen
    float offsetY = 0;               // ink top edge from the top of the line
    float advance = 0;
  };

  const Glyph& GlyphFor(char32_t cp) const;
  bool Rasterise(char32_t cp, Glyph& out) const;
  void MakeBoxGlyph();
  bool Place(int w, int h, int& x, int& y) const;
  // Doubles the atlas, keeping every glyph where it is; false at the largest size.
  bool Grow() const;
  float Kerning(char32_t previous, char32_t cp) const;
  // Walks the printable characters of one line, calling visit(pen, glyph) with the pen (in font
  // pixels) where each glyph starts; returns the line's advance.
  template <typename Visit>
  float WalkLine(std::string_view utf8, Visit visit) const;

  TtfFontPtr font_;
  int pixelSize_;
  float lineHeight_;
  float ascent_;
  std::shared_ptr<Texture> atlas_;
  // Glyphs are added lazily from const layout calls: the cache is not part of the font's value.
  mutable std::unordered_map<char32_t, Glyph> glyphs_;
  Glyph box_;
  mutable int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  mutable bool atlasFullLogged_ = false;
};

}  // namespace engine
