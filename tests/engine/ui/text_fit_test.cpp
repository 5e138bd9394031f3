/*
 * Checks how FitText chooses a font size and line breaks for a box, using a fake font whose widths
 * and heights are simple multiples of the size. A table gives each text, box and flow with the
 * size, lines and verdict expected. One loop runs every row, then checks each returned line
 * against the source text and the font's own measure.
 */
#include "engine/ui/text_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/font.h"

namespace engine {
namespace {

// Every character is as wide as the size and a line 1.2 sizes high, so the cases can be worked by hand.
class EvenFont : public Font {
 public:
  int pixelSize() const override { return 10; }
  float lineHeight() const override { return 12; }
  float ascent() const override { return 10; }
  float MeasureWidth(std::string_view utf8, float scale) const override {
    float characters = 0;
    // UTF-8 continuation bytes have 10 as their top bits and are skipped, so the two bytes C3 A9
    // count as one character.
    for (char c : utf8) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return characters * 10 * scale;
  }
  void AppendLine(std::string_view, Vec2, float, Color, std::vector<Vertex>&,
                  std::vector<int>&) const override {}
  // Stays null, as the test only measures and never draws.
  const std::shared_ptr<Texture>& atlas() const override { return atlas_; }

 private:
  std::shared_ptr<Texture> atlas_;
};

struct Case {
  const char* what;
  std::string text;
  Vec2 box;
  float size;
  TextFlow flow;
  // Expected size: 13 characters in 200 units give 200 / 13, about 15.4, which is above the floor
  // of 14, so that text stays on one line.
  float fitted;
  std::vector<std::string> lines;
  // False when the text still overflows at the floor: two lines at 14 need 33.6 units of height,
  // more than a box of 30. The lines are still expected whole.
  bool fits;
};

TEST(TextFitTest, ShrinksToTheFloorThenWrapsAndNeverCuts) {
  const auto L = TextFlow::ShrinkThenWrap, P = TextFlow::WrapThenShrink;
  const Case cases[] = {
      {"fits as it is", "Play", {100, 30}, 20, L, 20, {"Play"}, true},
      {"shrinks on one line", "Bring a place", {200, 30}, 20, L, 200.0f / 13, {"Bring a place"}, true},
      {"wraps at the floor", "Bring a place back", {200, 60}, 20, L, 14, {"Bring a place", "back"}, true},
      {"too tall even so: shown whole",
       "Bring a place back",
       {200, 30},
       20,
       L,
       14,
       {"Bring a place", "back"},
       false},
      {"a paragraph wraps at its size",
       "Bring a place back",
       {200, 60},
       20,
       P,
       20,
       {"Bring a", "place back"},
       true},
      {"a paragraph shrinks when too tall",
       "Bring a place back",
       {200, 40},
       20,
       P,
       40 / 2.4f,
       {"Bring a", "place back"},
       true},
      {"lines of its own shrink together",
       "Done 3\nLeft 7",
       {100, 50},
       20,
       L,
       100.0f / 6,
       {"Done 3", "Left 7"},
       true},
      {"a word wider than the box breaks",
       "Supercalifragilistic",
       {100, 200},
       10,
       L,
       7,
       {"Supercalifragi", "listic"},
       true},
      {"between characters, never inside one",
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       {30, 100},
       10,
       L,
       7,
       {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9"},
       true},
      {"a box with no width: one character a line", "ab c", {0, 100}, 10, L, 7, {"a", "b", "c"}, false},
      {"a box of negative width", "ab", {-5, 100}, 10, L, 7, {"a", "b"}, false},
  };
  EvenFont font;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The floor scales with each row's starting size, so 20 bottoms out at 14 and 10 at 7.
    TextFit fit = FitText(font, c.text, c.box, c.size, c.size * TEXT_FIT_FLOOR, c.flow);
    EXPECT_NEAR(fit.size, c.fitted, 0.02f);
    EXPECT_FLOAT_EQ(fit.lineHeight, fit.size * 1.2f);
    EXPECT_EQ(fit.fits, c.fits);
    std::vector<std::string> lines;
    for (const FittedLine& line : fit.lines) {
      lines.push_back(line.text);
      // Each line is where it says it is in the text, as wide as it measures.
      EXPECT_EQ(c.text.substr(line.start, line.text.size()), line.text);
      EXPECT_FLOAT_EQ(line.width, font.MeasureWidth(line.text, fit.size / 10));
    }
    EXPECT_EQ(lines, c.lines);
  }
}

}  // namespace
}  // namespace engine
