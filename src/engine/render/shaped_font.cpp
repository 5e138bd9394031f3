/*
 * Turns UTF-8 text into textured quads, using a list of font faces that back each other up. Shape
 * cuts a text into runs of one face, has HarfBuzz place the glyphs of each run, and caches the
 * resulting line by its text; measuring and drawing both read that line. A glyph is rasterised
 * through FreeType into the shared atlas when a line first needs it, and a hollow box stands in
 * when that fails or no face has the character. Cached lines point at cached glyphs, so glyph
 * entries must keep their address while lines exist.
 */
#include "engine/render/shaped_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/utf8_decoder.h"

namespace engine {

namespace {

// Beyond this many distinct lines (counters that tick) the shaped lines start over.
constexpr std::size_t MAX_LINES = 4096;

bool IsControl(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

// Characters that belong to no script of their own: they stay in the face of the text around them
// when it has them, so "Привет, 3!" is not cut into runs of two faces at the comma and the digit.
bool IsNeutral(char32_t cp) {
  // Within ASCII everything but the letters is neutral: digits, spaces and punctuation.
  if (cp < 0x80) return !((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z'));
  return (cp >= 0x2000 && cp <= 0x206F) ||  // general punctuation
         (cp >= 0x0300 && cp <= 0x036F) ||  // combining marks follow their letter
         cp == 0x00A0 || cp == 0x00AB || cp == 0x00BB || cp == 0x00B7 || (cp >= 0xFE00 && cp <= 0xFE0F);
}

// Face in the high half, glyph index in the low: face 1, index 5 gives 0x100000005. The same index
// in two faces therefore never collides.
std::uint64_t GlyphKey(int face, unsigned index) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(face)) << 32) | index;
}

struct HbBuffer {
  hb_buffer_t* buffer = hb_buffer_create();
  ~HbBuffer() { hb_buffer_destroy(buffer); }
};

}  // namespace

// The first face is required, and without it the result is null; a later face that fails to open
// is skipped. Indices into faces_ can therefore differ from positions in the given list.
std::shared_ptr<ShapedFont> ShapedFont::Open(const std::vector<FontFaceSpec>& faces, int pixelSize) {
  std::vector<std::unique_ptr<FontFace>> open;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    auto face = FontFace::Open(faces[i], pixelSize);
    if (!face && i == 0) return nullptr;
    if (face) open.push_back(std::move(face));
  }
  if (open.empty()) return nullptr;
  auto font = std::shared_ptr<ShapedFont>(new ShapedFont(std::move(open), pixelSize));
  font->atlas_.texture()->SetName("font atlas " + faces.front().path);
  return font;
}

// Line height and ascent come from the first face given, whatever the language, so changing the
// language does not move the baseline.
ShapedFont::ShapedFont(std::vector<std::unique_ptr<FontFace>> faces, int pixelSize)
    : faces_(std::move(faces)),
      pixelSize_(pixelSize),
      lineHeight_(faces_.front()->lineHeight()),
      ascent_(faces_.front()->ascent()) {
  OrderFaces();
  MakeBoxGlyph();
}

// Cached lines depend on the face order and on the language handed to HarfBuzz, so they are
// dropped, and references to them end here. Glyphs stay: their keys use positions in faces_, which
// reordering does not touch.
void ShapedFont::SetLanguage(std::string_view language) {
  if (language == language_) return;
  language_ = std::string(language);
  OrderFaces();
  lines_.clear();
}

void ShapedFont::OrderFaces() {
  // The faces that name the language first (in their order), then the rest as given.
  order_.clear();
  // "pt-BR" gives "pt", so a face listing either one serves it; a face listing just "pt-BR" does
  // not serve plain "pt".
  const std::string base = language_.substr(0, language_.find_first_of("_-"));
  auto serves = [&](const FontFace& f) {
    for (const std::string& l : f.spec().languages)
      if (!language_.empty() && (l == language_ || l == base)) return true;
    return false;
  };
  // Two passes keep the given order within each group: if only face 2 of three serves the
  // language, the order becomes 2, 0, 1.
  for (int i = 0; i < static_cast<int>(faces_.size()); ++i)
    if (serves(*faces_[static_cast<std::size_t>(i)])) order_.push_back(i);
  for (int i = 0; i < static_cast<int>(faces_.size()); ++i)
    if (!serves(*faces_[static_cast<std::size_t>(i)])) order_.push_back(i);
}

bool ShapedFont::Provides(char32_t cp) const {
  return FaceFor(cp, -1) >= 0;
}

int ShapedFont::FaceFor(char32_t cp, int current) const {
  if (IsNeutral(cp)) {
    // Neutral characters keep to the run they are in; before any run, to the first face, so that a
    // text of digits alone (a tile's number) looks the same in every language.
    const int keep = current >= 0 ? current : 0;
    // Glyph index 0 means the face lacks the character; the search then goes on through order_ as
    // for a letter.
    if (faces_[static_cast<std::size_t>(keep)]->GlyphIndex(cp) != 0) return keep;
  }
  for (int f : order_)
    if (faces_[static_cast<std::size_t>(f)]->GlyphIndex(cp) != 0) return f;
  return -1;
}

// At pixel size 32 the box is 16 by 22 with a stroke of 2. Its bottom sits on the baseline, and
// the advance of 21.12 leaves a margin of 2.56 on either side.
void ShapedFont::MakeBoxGlyph() {
  // A hollow box about the size of a capital letter, for characters no face has.
  const int w = std::max(4, pixelSize_ / 2), h = std::max(6, pixelSize_ * 7 / 10);
  const int stroke = std::max(1, pixelSize_ / 16);
  int x = 0, y = 0;
  if (!atlas_.Place(w, h, x, y)) return;
  atlas_.Write(x, y, w, h, [&](int gx, int gy) -> std::uint8_t {
    const bool edge = gx < stroke || gy < stroke || gx >= w - stroke || gy >= h - stroke;
    return edge ? 255 : 0;
  });
  box_ = {x, y, w, h, static_cast<float>(pixelSize_) * 0.08f, ascent_ - static_cast<float>(h)};
  boxAdvance_ = static_cast<float>(w) + static_cast<float>(pixelSize_) * 0.16f;
}

bool ShapedFont::Rasterise(int face, unsigned index, Glyph& out) const {
  FT_Face ft = faces_[static_cast<std::size_t>(face)]->face();
  if (FT_Load_Glyph(ft, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return false;
  if (FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bitmap = ft->glyph->bitmap;
  const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
  out.offsetX = static_cast<float>(ft->glyph->bitmap_left);
  // FreeType measures bitmap_top upwards from the baseline, while offsets here run down from the
  // top of the line: ascent 20 and top 15 give 5.
  out.offsetY = ascent_ - static_cast<float>(ft->glyph->bitmap_top);
  if (w <= 0 || h <= 0) return true;  // blank glyph (a space): advance only
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
  int ax = 0, ay = 0;
  if (!atlas_.Place(w, h, ax, ay)) {
    if (!atlasFullLogged_) {
      atlasFullLogged_ = true;
      Log::Warning("Font: the glyph atlas is full; further characters show as a box");
    }
    return false;
  }
  // Rows lie pitch bytes apart, which may differ from the width.
  atlas_.Write(ax, ay, w, h, [&](int gx, int gy) {
    return bitmap.buffer[static_cast<std::ptrdiff_t>(gy) * bitmap.pitch + gx];
  });
  out.x = ax;
  out.y = ay;
  out.w = w;
  out.h = h;
  return true;
}

// A failure is cached as a copy of the box, so the same glyph is not tried again.
const ShapedFont::Glyph& ShapedFont::GlyphFor(int face, unsigned index) const {
  const std::uint64_t key = GlyphKey(face, index);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Glyph glyph;
  if (!Rasterise(face, index, glyph)) glyph = box_;
  return glyphs_.emplace(key, glyph).first->second;
}

void ShapedFont::ShapeRun(std::string_view utf8, std::size_t begin, std::size_t end, int face,
                          Line& line) const {
  if (face < 0) {
    // No face has these characters: one box each.
    Utf8Decoder decoder(utf8.substr(begin, end - begin));
    while (!decoder.AtEnd()) {
      decoder.Next();
      line.glyphs.push_back({&box_, line.advance, 0});
      line.advance += boxAdvance_;
    }
    return;
  }
  HbBuffer b;
  // HarfBuzz receives the whole text with the run marked inside it, so letters that join or change
  // shape can see their neighbours across the cut.
  hb_buffer_add_utf8(b.buffer, utf8.data(), static_cast<int>(utf8.size()), static_cast<unsigned>(begin),
                     static_cast<int>(end - begin));
  if (!language_.empty()) hb_buffer_set_language(b.buffer, hb_language_from_string(language_.c_str(), -1));
  // Fills in just what is still unset, so the language has to be set before this.
  hb_buffer_guess_segment_properties(b.buffer);
  hb_shape(faces_[static_cast<std::size_t>(face)]->shaper(), b.buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(b.buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(b.buffer, &count);
  // After shaping, codepoint holds a glyph index of the face, no longer a character. Positions are
  // in 1/64 pixel, so 640 means 10 pixels, and y is negated because HarfBuzz counts upwards.
  for (unsigned i = 0; i < count; ++i) {
    const Glyph& g = GlyphFor(face, info[i].codepoint);
    line.glyphs.push_back({&g, line.advance + static_cast<float>(pos[i].x_offset) / 64.0f,
                           -static_cast<float>(pos[i].y_offset) / 64.0f});
    line.advance += static_cast<float>(pos[i].x_advance) / 64.0f;
  }
}

// The returned line lives in the cache: a later call that finds the cache full, or a change of
// language, invalidates the reference.
const ShapedFont::Line& ShapedFont::Shape(std::string_view utf8) const {
  if (auto it = lines_.find(std::string(utf8)); it != lines_.end()) return it->second;
  if (lines_.size() >= MAX_LINES) lines_.clear();
  Line line;
  // Runs of one face each, without the control characters.
  std::size_t runStart = 0, at = 0;
  // -2 means no run is open, whereas -1 is a real run of characters that no face has, drawn as
  // boxes.
  int runFace = -2;
  Utf8Decoder decoder(utf8);
  auto flush = [&](std::size_t end) {
    if (runFace != -2 && end > runStart) ShapeRun(utf8, runStart, end, runFace, line);
  };
  while (!decoder.AtEnd()) {
    at = decoder.position();
    const char32_t cp = decoder.Next();
    const std::size_t consumed = decoder.position();
    // A control character ends the run and is left out: "A\nB" shapes bytes 0 to 1, then 2 to 3,
    // on the same line with no gap.
    if (IsControl(cp)) {
      flush(at);
      runFace = -2;
      runStart = consumed;
      continue;
    }
    const int face = FaceFor(cp, runFace >= 0 ? runFace : -1);
    if (face != runFace) {
      flush(at);
      runFace = face;
      runStart = at;
    }
  }
  flush(utf8.size());
  return lines_.emplace(std::string(utf8), std::move(line)).first->second;
}

float ShapedFont::MeasureWidth(std::string_view utf8, float scale) const {
  return Shape(utf8).advance * scale;
}

// Appends to whatever the buffers already hold, with indices offset by the vertices present, so
// several lines can share one batch. Scale affects positions, not atlas coordinates.
void ShapedFont::AppendLine(std::string_view utf8, Vec2 topLeft, float scale, Color color,
                            std::vector<Vertex>& vertices, std::vector<int>& indices) const {
  for (const Placed& p : Shape(utf8).glyphs) {
    const Glyph& g = *p.glyph;
    // Blank glyphs such as spaces need no quad; their advance is already in the positions of the
    // glyphs after them.
    if (g.w <= 0 || g.h <= 0) continue;
    const float x0 = topLeft.x + (p.x + g.offsetX) * scale, y0 = topLeft.y + (p.y + g.offsetY) * scale;
    const float x1 = x0 + static_cast<float>(g.w) * scale, y1 = y0 + static_cast<float>(g.h) * scale;
    // In atlas pixels (Texture::pixelUv): glyphs keep them when the atlas grows.
    const float u0 = static_cast<float>(g.x), v0 = static_cast<float>(g.y);
    const float u1 = static_cast<float>(g.x + g.w), v1 = static_cast<float>(g.y + g.h);
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(Vertex::Make({x0, y0}, color, {u0, v0}));
    vertices.push_back(Vertex::Make({x1, y0}, color, {u1, v0}));
    vertices.push_back(Vertex::Make({x1, y1}, color, {u1, v1}));
    vertices.push_back(Vertex::Make({x0, y1}, color, {u0, v1}));
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
  }
}

}  // namespace engine
