#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/i18n/message.h"
#include "engine/render/vertex.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_fit.h"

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
// the font's line height ratio). Lines break at '\n'. A text too large for its rectangle is fitted
// by FitText: it shrinks down to minFontScale of its size and wraps between words; nothing is ever
// cut (fits() says whether it also stays inside). Without wrap the text is a label that shrinks
// before it wraps; with wrap it is a paragraph that wraps at its size and shrinks only when too tall.
// Lines break where the Unicode rules of the scene's language allow. fontSize is scaled by the
// player's text size (TextSettings) before it is fitted.
//
// With a `message`, the label shows its translation into the scene's language (Translator) and
// follows every change of language; `text` then holds what is shown. Without one, `text` is shown
// as it is (numbers, names).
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

  std::shared_ptr<Font> font;
  std::string text;
  Message message;
  float fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool richText = false;
  float minFontScale = TEXT_FIT_FLOOR;
  Effect effect = Effect::None;
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{2, -2};

  void Populate(UiMesh& mesh) override;
  const Texture* mainTexture() const override;

  // The size used at the last layout (fontSize, or smaller to fit) and the lines it produced.
  float usedFontSize();
  const std::vector<FittedLine>& lines();
  // Whether the last layout lies inside the rectangle (a text that does not still shows whole).
  bool fits();
  // The text shown, after translation.
  const std::string& shownText();
  // Width of the widest line, in canvas units.
  float preferredWidth();
  // The colour runs of the markup, over the shown text; empty without richText.
  const std::vector<ColorRun>& colorRuns();
  // The colour the given byte of line `line` is drawn in (this label's colour outside every run).
  Color ColorAt(std::size_t line, std::size_t byte);

  // Splits markup into the shown text and its colour runs.
  static std::string StripColorTags(std::string_view markup, std::vector<ColorRun>& runs);

 private:
  void Translate();
  void Refresh();
  void EmitLine(UiMesh& mesh, std::size_t line, Vec2 origin, float scale, Color base, bool shaded);

  struct Key {
    const Font* font = nullptr;
    std::string text;
    float fontSize = 0, width = -1, height = -1, minFontScale = 0, scale = 1;
    bool wrap = false, richText = false;
    std::uint64_t languageVersion = 0;
    bool operator==(const Key&) const = default;
  };
  Key key_;
  // The message and language that `text` was last translated from.
  Message translated_;
  std::uint64_t translatedVersion_ = ~std::uint64_t{0};
  TextFit layout_;
  std::vector<ColorRun> runs_;
  std::vector<Vertex> scratchVertices_;
  std::vector<int> scratchIndices_;
};

}  // namespace engine
