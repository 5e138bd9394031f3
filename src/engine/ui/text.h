#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/i18n/message.h"
#include "engine/render/vertex.h"
#include "engine/ui/graphic.h"

namespace engine {

class Font;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// A label in the rectangle, drawn from the font's glyph atlas (all texts of a font batch together).
// fontSize is in canvas units (the height of one line of the font at that size is fontSize times
// the font's line height ratio), times the scene's text size (TextSettings). Lines break at '\n'
// and, with wrap, where the Unicode rules allow (between words; in Japanese and Chinese between
// characters) to fit the width.
//
// With a `message`, the label shows its translation into the scene's language (Translator) and
// follows every change of language; `text` then holds what is shown. Without one, `text` is shown
// as it is (numbers, names).
//
// fitToBox (the default): a text too large for the rectangle shrinks down to FIT_FLOOR of its size;
// if it still does not fit it wraps (at the largest size from its own down to the floor at which
// the lines fit), and as a last resort shrinks further; it is never cut. overflows() tells of that
// last resort: the box is too small for the text. Without fitToBox, lines below the rectangle are
// dropped unless verticalOverflow (the first line always shows).
// bestFit picks the largest whole size from bestFitMin to bestFitMax at which the text fits.
// With richText, `<color=NAME>`..`</color>` (NAME: red, green, blue, yellow, orange, white, black,
// gray, or #RRGGBB / #RRGGBBAA) colours the text it encloses; runs nest and may span lines. The tags
// take no room; anything else between angle brackets is ordinary text.
class Text : public Graphic {
 public:
  enum class Effect { None, Outline, Shadow };

  // Bytes [first, first + count) of the shown text (tags removed) drawn in `color`.
  struct ColorRun {
    std::size_t first = 0;
    std::size_t count = 0;
    Color color;
    bool operator==(const ColorRun&) const = default;
  };

  static constexpr float FIT_FLOOR = 0.7f;

  std::shared_ptr<Font> font;
  std::string text;
  Message message;
  bool fitToBox = true;
  float fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool verticalOverflow = false;
  bool bestFit = false;
  bool richText = false;
  float bestFitMin = 10;
  float bestFitMax = 40;
  Effect effect = Effect::None;
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{2, -2};

  void Populate(UiMesh& mesh) override;
  const Texture* mainTexture() const override;

  // The size used at the last layout (fontSize, or the best fit) and the lines it produced.
  float usedFontSize();
  // The text did not fit its rectangle even wrapped at the floor size (see fitToBox).
  bool overflows();
  // The text shown, after translation.
  const std::string& shownText();
  const std::vector<std::string>& lines();
  // Width of the widest line, in canvas units.
  float preferredWidth();
  // The colour runs of the markup, over the shown text; empty without richText.
  const std::vector<ColorRun>& colorRuns();
  // The colour the given byte of line `line` is drawn in (this label's colour outside every run).
  Color ColorAt(std::size_t line, std::size_t byte);

  // Splits markup into the shown text and its colour runs.
  static std::string StripColorTags(std::string_view markup, std::vector<ColorRun>& runs);

 private:
  struct Layout {
    std::vector<std::string> lines;
    // Byte offset of each line in the shown text.
    std::vector<std::size_t> starts;
    std::vector<float> widths;
    float size = 0;
    float lineHeight = 0;
  };
  Layout LayOut(const std::string& shown, float size, float width, bool wrapLines) const;
  bool Fits(const Layout& l, Rect r) const;
  // The largest whole size in [low, high] whose layout fits, or nothing.
  bool FitBetween(const std::string& shown, float low, float high, bool wrapLines, Rect r, Layout& out) const;
  void Translate();
  void Refresh();
  void EmitLine(UiMesh& mesh, std::size_t line, Vec2 origin, float scale, Color base, bool shaded);

  struct Key {
    const Font* font = nullptr;
    std::string text;
    float fontSize = 0, width = -1, height = -1, bestFitMin = 0, bestFitMax = 0, scale = 1;
    bool wrap = false, verticalOverflow = false, bestFit = false, richText = false, fitToBox = false;
    std::uint64_t languageVersion = 0;
    bool operator==(const Key&) const = default;
  };
  Key key_;
  // The message and language that `text` was last translated from.
  Message translated_;
  std::uint64_t translatedVersion_ = ~std::uint64_t{0};
  std::string language_;
  bool overflows_ = false;
  Layout layout_;
  std::vector<ColorRun> runs_;
  std::vector<Vertex> scratchVertices_;
  std::vector<int> scratchIndices_;
};

}  // namespace engine
