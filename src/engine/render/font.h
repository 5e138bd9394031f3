#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/texture.h"
#include "engine/math/vec.h"
#include "engine/render/font_face.h"
#include "engine/render/vertex.h"

namespace engine {

// A font rasterised once at `pixelSize` into a glyph atlas (a Texture), so any amount of text is
// drawn in one geometry batch. Text at other sizes is the atlas glyphs scaled. Lines are shaped
// (kerning, ligatures, scripts without spaces).
class Font {
 public:
  // Null, with one log line, when the file cannot be read.
  static std::shared_ptr<Font> Load(const std::string& path, int pixelSize);
  // Faces tried in turn for each character (see ShapedFont); null when the first cannot be read.
  static std::shared_ptr<Font> Load(const std::vector<FontFaceSpec>& faces, int pixelSize);
  virtual ~Font() = default;

  virtual int pixelSize() const = 0;
  // At scale 1: distance between baselines, and from the top of a line to its baseline.
  virtual float lineHeight() const = 0;
  virtual float ascent() const = 0;
  // Width of one line of UTF-8 text at the given scale.
  virtual float MeasureWidth(std::string_view utf8, float scale) const = 0;
  // Appends two triangles per glyph of one line of text whose top-left corner is `topLeft`
  // (screen pixels, y down); indices refer to `vertices` as it grows. Texture coordinates are as
  // the atlas takes them: in its pixels when it is pixelUv (it may grow later), else 0..1.
  virtual void AppendLine(std::string_view utf8, Vec2 topLeft, float scale, Color color,
                          std::vector<Vertex>& vertices, std::vector<int>& indices) const = 0;
  virtual const std::shared_ptr<Texture>& atlas() const = 0;
  // The language of the text to come (a code such as "ja"): it picks among faces that draw the
  // same characters differently and tells the shaper the language's rules.
  virtual void SetLanguage(std::string_view /*language*/) {}
};

}  // namespace engine
