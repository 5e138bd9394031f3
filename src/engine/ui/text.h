#pragma once

#include <memory>
#include <string>
#include <vector>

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
// the font's line height ratio). Lines break at '\n' and, with wrap, between words to fit the
// width. Lines below the rectangle are dropped unless verticalOverflow (the first line always shows).
// bestFit picks the largest whole size from bestFitMin to bestFitMax at which the text fits.
class Text : public Graphic {
 public:
  enum class Effect { None, Outline, Shadow };

  std::shared_ptr<Font> font;
  std::string text;
  float fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool verticalOverflow = false;
  bool bestFit = false;
  float bestFitMin = 10;
  float bestFitMax = 40;
  Effect effect = Effect::None;
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{2, -2};

  void Populate(UiMesh& mesh) override;
  const Texture* mainTexture() const override;

  // The size used at the last layout (fontSize, or the best fit) and the lines it produced.
  float usedFontSize();
  const std::vector<std::string>& lines();
  // Width of the widest line, in canvas units.
  float preferredWidth();

 private:
  struct Layout {
    std::vector<std::string> lines;
    std::vector<float> widths;
    float size = 0;
    float lineHeight = 0;
  };
  Layout LayOut(float size, float width) const;
  void Refresh();

  struct Key {
    const Font* font = nullptr;
    std::string text;
    float fontSize = 0, width = -1, height = -1, bestFitMin = 0, bestFitMax = 0;
    bool wrap = false, verticalOverflow = false, bestFit = false;
    bool operator==(const Key&) const = default;
  };
  Key key_;
  Layout layout_;
  std::vector<Vertex> scratchVertices_;
  std::vector<int> scratchIndices_;
};

}  // namespace engine
