#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/font_face.h"
#include "engine/render/glyph_atlas.h"

namespace engine {

// A Font of several faces tried in turn for each character (a Latin face, then Cyrillic, then the
// CJK faces), shaped with HarfBuzz (kerning, ligatures, marks, scripts without spaces) and drawn
// from one alpha atlas into which FreeType rasterises each glyph by its index when first laid out.
// The first face sets the line's metrics, so a label's height does not change with its language.
// Characters no face has show as a hollow box.
class ShapedFont : public Font {
 public:
  // Null, with a log line, when the first face cannot be opened; later faces that cannot be
  // opened are left out (with a log line each).
  static std::shared_ptr<ShapedFont> Open(const std::vector<FontFaceSpec>& faces, int pixelSize);

  int pixelSize() const override { return pixelSize_; }
  float lineHeight() const override { return lineHeight_; }
  float ascent() const override { return ascent_; }
  float MeasureWidth(std::string_view utf8, float scale) const override;
  void AppendLine(std::string_view utf8, Vec2 topLeft, float scale, Color color,
                  std::vector<Vertex>& vertices, std::vector<int>& indices) const override;
  const std::shared_ptr<Texture>& atlas() const override { return atlas_.texture(); }
  void SetLanguage(std::string_view language) override;

  // Whether some face draws this character (false: it shows as the box).
  bool Provides(char32_t cp) const;
  std::size_t glyphCount() const { return glyphs_.size(); }
  std::size_t faceCount() const { return faces_.size(); }

 private:
  struct Glyph {
    int x = 0, y = 0, w = 0, h = 0;  // in the atlas, top-down pixel rows
    float offsetX = 0;               // ink left edge from the glyph's pen position
    float offsetY = 0;               // ink top edge from the top of the line
  };
  struct Placed {
    const Glyph* glyph = nullptr;
    float x = 0;  // pen position plus the shaper's offset, font pixels
    float y = 0;  // the shaper's vertical offset, font pixels, down
  };
  struct Line {
    std::vector<Placed> glyphs;
    float advance = 0;
  };

  ShapedFont(std::vector<std::unique_ptr<FontFace>> faces, int pixelSize);
  const Line& Shape(std::string_view utf8) const;
  void ShapeRun(std::string_view utf8, std::size_t begin, std::size_t end, int face, Line& line) const;
  // The face for a code point, given the face of the run it follows (-1 at the start); -1 where
  // no face has it.
  int FaceFor(char32_t cp, int current) const;
  const Glyph& GlyphFor(int face, unsigned index) const;
  bool Rasterise(int face, unsigned index, Glyph& out) const;
  void MakeBoxGlyph();
  void OrderFaces();

  std::vector<std::unique_ptr<FontFace>> faces_;
  std::vector<int> order_;  // the faces in the order they are tried for the current language
  std::string language_;
  int pixelSize_;
  float lineHeight_;
  float ascent_;
  // Glyphs and shaped lines are added lazily from const layout calls: caches, not the font's value.
  mutable GlyphAtlas atlas_;
  mutable std::unordered_map<std::uint64_t, Glyph> glyphs_;
  mutable std::unordered_map<std::string, Line> lines_;
  Glyph box_;
  float boxAdvance_ = 0;
  mutable bool atlasFullLogged_ = false;
};

}  // namespace engine
