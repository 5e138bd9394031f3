#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

// Which file and face of it (a collection such as a .ttc holds several), and the languages for
// which its glyphs come before those of the faces listed earlier (a Japanese face before a Chinese
// one for "ja": the same characters are drawn differently in each).
struct FontFaceSpec {
  std::string path;
  int index = 0;
  std::vector<std::string> languages;

  bool operator==(const FontFaceSpec&) const = default;
};

// One face open in FreeType at a pixel size, with the HarfBuzz font that shapes with it.
class FontFace {
 public:
  // Null, with one log line, when the file cannot be read or is no font.
  static std::unique_ptr<FontFace> Open(const FontFaceSpec& spec, int pixelSize);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // The glyph of a character, 0 when the face lacks it.
  unsigned GlyphIndex(char32_t cp) const;
  FT_FaceRec_* face() const { return face_; }
  hb_font_t* shaper() const { return shaper_; }
  const FontFaceSpec& spec() const { return spec_; }
  // At the face's pixel size: baseline to baseline, top of the line to the baseline.
  float lineHeight() const;
  float ascent() const;

 private:
  FontFace() = default;

  FontFaceSpec spec_;
  std::vector<std::uint8_t> bytes_;  // FreeType reads the face from here for as long as it is open
  FT_LibraryRec_* library_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
  hb_font_t* shaper_ = nullptr;
};

}  // namespace engine
