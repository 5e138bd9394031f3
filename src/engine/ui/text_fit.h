#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

class Font;

// How much a label may shrink before it wraps: its floor is this share of its size.
inline constexpr float TEXT_FIT_FLOOR = 0.7f;

// One line of fitted text: its bytes, where they start in the text, and its width at the fitted size.
struct FittedLine {
  std::string text;
  std::size_t start = 0;
  float width = 0;
};

// A text laid out to fit a box. Nothing is ever cut: every byte of the text (but the spaces a
// break swallows) is on some line, and `fits` says whether the lines also lie inside the box.
struct TextFit {
  float size = 0;        // the font size the lines are laid out at
  float lineHeight = 0;  // distance between baselines at that size
  std::vector<FittedLine> lines;
  bool fits = false;
};

enum class TextFlow {
  // A label: it keeps its lines ('\n' only) and shrinks to the floor; there it wraps.
  ShrinkThenWrap,
  // A paragraph: it wraps at its size and shrinks, still wrapped, while it is too tall.
  WrapThenShrink,
};

// Lays `text` (UTF-8, '\n' breaks a line) out in a box of `box` units (the units of `fontSize`) at
// the largest size from `floorSize` to `fontSize` that fits, in the order `flow` gives; past that
// the text is wrapped at the floor. Lines break where the Unicode rules allow (LineBreakOpportunities
// for `language`, a code such as "ja": after spaces, and in Japanese and Chinese between most
// characters); a word wider than the box breaks between its characters. When even the wrapped floor
// does not fit, `fits` is false and nothing is cut.
TextFit FitText(const Font& font, std::string_view text, Vec2 box, float fontSize, float floorSize,
                TextFlow flow = TextFlow::ShrinkThenWrap, std::string_view language = {});

}  // namespace engine
