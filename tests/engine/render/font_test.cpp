/*
 * Loads a font file, lays text out into vertex and index lists and checks the geometry, the glyph
 * atlas behind it and the UTF-8 decoding of raw bytes. Laying out a line is what fills the atlas:
 * glyphs are added when first drawn, and their vertices carry atlas pixel coordinates. The tests
 * therefore compare glyph counts and atlas contents before and after AppendLine calls, whose order
 * matters. The decoder is tested on its own, with no font.
 */
#include "engine/render/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/shaped_font.h"
#include "engine/render/utf8_decoder.h"
#include "render_fixture.h"

namespace engine::testing_render {
namespace {

TEST(FontTest, LoadsTheShippedFontAndLaysOutLines) {
  auto font = RenderFixture::LoadFont(64);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->pixelSize(), 64);
  EXPECT_GT(font->lineHeight(), 64.0f);
  EXPECT_GT(font->ascent(), 0.0f);
  EXPECT_TRUE(font->atlas()->linearFilter);

  std::vector<Vertex> vertices;
  std::vector<int> indices;
  font->AppendLine("12 3", {10, 20}, 0.5f, Color{1, 0, 0, 1}, vertices, indices);
  // Three visible glyphs; the space only advances.
  EXPECT_EQ(vertices.size(), 12u);
  // Each glyph is a quad of four vertices and two triangles: 3 x 4 = 12 vertices, 3 x 6 = 18
  // indices.
  EXPECT_EQ(indices.size(), 18u);
  for (const Vertex& v : vertices) {
    EXPECT_GE(v.x, 10.0f);
    EXPECT_LE(v.x, 10.0f + font->MeasureWidth("12 3", 0.5f) + 1);
    EXPECT_GE(v.y, 20.0f);
    EXPECT_LE(v.y, 20.0f + font->lineHeight() * 0.5f);
    EXPECT_EQ(v.r, 255);
    EXPECT_EQ(v.g, 0);
  }
  EXPECT_FLOAT_EQ(font->MeasureWidth("12 3", 0.5f), font->MeasureWidth("12 3", 1.0f) * 0.5f);
  EXPECT_GT(font->MeasureWidth("1234", 1), font->MeasureWidth("12", 1));
  EXPECT_FLOAT_EQ(font->MeasureWidth("", 1), 0.0f);
}

TEST(FontTest, AMissingFileGivesNoFontAndALogLine) {
  std::vector<std::string> lines;
  // The listener writes to `lines` by reference, so `lines` is declared first and outlives the
  // guard.
  auto guard = Log::Listen([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  EXPECT_EQ(Font::Load("/nonexistent/font.ttf", 32), nullptr);
  // This file is text rather than a font, so its contents are refused, not a missing path. Each of
  // the two loads logs exactly one line.
  EXPECT_EQ(Font::Load(std::string(HUEVILLE_SOURCE_DIR) + "/assets/fonts/Quicksand-LICENSE.txt", 32),
            nullptr);
  EXPECT_EQ(lines.size(), 2u);
}

TEST(FontTest, GlyphsComeOnDemandAndTheFontReportsWhatItLacks) {
  auto loaded = RenderFixture::LoadFont(64);
  auto* font = dynamic_cast<ShapedFont*>(loaded.get());
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->Provides(U'\u00E9'));
  EXPECT_FALSE(font->Provides(U'\u0416'));  // no Cyrillic in this font: drawn as a box
  // Asking what the font provides adds no glyph; only drawing does.
  EXPECT_EQ(font->glyphCount(), 0u);
  std::vector<Vertex> v;
  std::vector<int> i;
  font->AppendLine("\xC3\xA9\xE2\x82\xAC\xD0\x96", {0, 0}, 1, Color::White(), v, i);  // é, € and Ж (a box)
  EXPECT_EQ(v.size(), 12u);
  // Three quads but two glyphs: the box for the missing letter is drawn without being counted.
  EXPECT_EQ(font->glyphCount(), 2u);
  font->AppendLine("\xC3\xA9", {0, 0}, 1, Color::White(), v, i);
  EXPECT_EQ(font->glyphCount(), 2u);
}

// Glyph coordinates are atlas pixels, so meshes laid out before the atlas grows stay right after.
TEST(FontTest, TheAlphaAtlasGrowsFromItsFirstSizeAndKeepsEveryGlyphWhereItWas) {
  auto loaded = RenderFixture::LoadFont(96);
  auto* font = dynamic_cast<ShapedFont*>(loaded.get());
  ASSERT_NE(font, nullptr);
  // Held across the growth below, so the font must enlarge this same texture rather than swap in
  // another.
  const Texture& atlas = *font->atlas();
  EXPECT_EQ(atlas.format(), TextureFormat::Alpha);
  EXPECT_TRUE(atlas.pixelUv);
  EXPECT_EQ(atlas.width(), GlyphAtlas::INITIAL_SIZE);

  std::vector<Vertex> a;
  std::vector<int> indices;
  font->AppendLine("A", {0, 0}, 1, Color::White(), a, indices);
  ASSERT_EQ(a.size(), 4u);
  // The glyph's coverage, read through its top-left and bottom-right corners.
  auto coverage = [&] {
    std::vector<float> alphas;
    // Glyph v counts down from the atlas top while GetPixel rows count up from the bottom, hence
    // the flip. The height is read anew on every call, since growth changes the row a given v
    // falls on.
    for (float y = a[0].v; y < a[2].v; ++y)
      for (float x = a[0].u; x < a[2].u; ++x)
        alphas.push_back(atlas.GetPixel(static_cast<int>(x), atlas.height() - 1 - static_cast<int>(y)).a);
    return alphas;
  };
  const std::vector<float> before = coverage();
  EXPECT_GT(*std::max_element(before.begin(), before.end()), 0.9f);

  std::string latin;
  for (char32_t cp = 0x21; cp <= 0x7E; ++cp) latin += static_cast<char>(cp);
  // These code points take two UTF-8 bytes: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
  for (char32_t cp = 0xA1; cp <= 0xFF; ++cp) {
    latin += static_cast<char>(0xC0 | (cp >> 6));
    latin += static_cast<char>(0x80 | (cp & 0x3F));
  }
  std::vector<Vertex> all;
  font->AppendLine(latin, {0, 0}, 1, Color::White(), all, indices);
  EXPECT_GT(atlas.width(), GlyphAtlas::INITIAL_SIZE);
  EXPECT_EQ(atlas.width(), atlas.height());

  std::vector<Vertex> again;
  font->AppendLine("A", {0, 0}, 1, Color::White(), again, indices);
  ASSERT_EQ(again.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(again[k].u, a[k].u);
    EXPECT_EQ(again[k].v, a[k].v);
  }
  EXPECT_EQ(coverage(), before);
}

struct Utf8Case {
  const char* name;
  std::string text;
  std::vector<char32_t> expected;
};

TEST(Utf8DecoderTest, DecodesValidTextAndReplacesEachBadByte) {
  const char32_t R = Utf8Decoder::REPLACEMENT;
  // Decoding resumes one byte after a bad one, so a cut-off E2 82 yields two replacements and the
  // "(" after a lone C3 survives. The stray 0x80 is a separate literal because a following A would
  // be read as another hex digit.
  const Utf8Case cases[] = {
      {"ascii", "A1", {U'A', U'1'}},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xA8", {0xE9, 0x20AC, 0x1F3A8}},
      {"stray continuation",
       "\x80"
       "A",
       {R, U'A'}},
      {"overlong slash", "\xC0\xAF", {R, R}},
      {"truncated at the end", "A\xE2\x82", {U'A', R, R}},
      {"surrogate", "\xED\xA0\x80", {R, R, R}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"bad continuation", "\xC3(", {R, U'('}},
  };
  for (const Utf8Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<char32_t> got;
    Utf8Decoder d(c.text);
    while (!d.AtEnd()) got.push_back(d.Next());
    EXPECT_EQ(got, c.expected);
  }
}

}  // namespace
}  // namespace engine::testing_render
