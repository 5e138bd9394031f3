/*
 * Turns a message or marked-up text into fitted lines, and those into coloured glyph triangles.
 * Refresh translates, strips the colour tags and fits the lines, but only when something in its
 * key has changed. The accessors and Populate call it first, so they never read a stale layout.
 * Colour runs are byte ranges of the text without tags, and each line knows its start in that same
 * text, which is how EmitLine and ColorAt match the two.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/core/scene.h"
#include "engine/i18n/translator.h"
#include "engine/render/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_settings.h"

namespace engine {

const Texture* Text::mainTexture() const {
  return font ? font->atlas().get() : nullptr;
}

namespace {

struct NamedColor {
  std::string_view name;
  Color color;
};

constexpr NamedColor NAMED_COLORS[] = {
    {"red", Color::FromBytes(255, 0, 0)},      {"green", Color::FromBytes(0, 128, 0)},
    {"blue", Color::FromBytes(0, 0, 255)},     {"yellow", Color::FromBytes(255, 255, 0)},
    {"orange", Color::FromBytes(255, 165, 0)}, {"white", Color::FromBytes(255, 255, 255)},
    {"black", Color::FromBytes(0, 0, 0)},      {"gray", Color::FromBytes(128, 128, 128)},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes a listed name in lower case, #RRGGBB or #RRGGBBAA; anything else gives no colour. Six
// digits leave alpha at 255. In "#FF8000" the pair at i = 3 is 80, so bytes[1] becomes 8 * 16 + 0
// = 128.
std::optional<Color> ParseColorName(std::string_view name) {
  for (const NamedColor& n : NAMED_COLORS)
    if (n.name == name) return n.color;
  if (name.size() != 7 && name.size() != 9) return std::nullopt;
  if (name[0] != '#') return std::nullopt;
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 1; i < name.size(); i += 2) {
    const int hi = HexDigit(name[i]), lo = HexDigit(name[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace

// "a<color=red>bc</color>d" gives "abcd" and one run of 2 bytes from byte 1. A tag with an unknown
// colour, or a closing tag with none open, stays in the text as ordinary characters.
std::string Text::StripColorTags(std::string_view markup, std::vector<ColorRun>& runs) {
  constexpr std::string_view OPEN = "<color=", CLOSE = "</color>";
  runs.clear();
  std::string shown;
  shown.reserve(markup.size());
  std::vector<Color> stack;
  std::size_t runStart = 0;
  // Closes the run of the colour on top of the stack before the colour changes.
  auto flush = [&] {
    // Text outside any tag gets no run. A nested colour splits the outer one into pieces, so runs
    // come out in order and never overlap; EmitLine relies on that when it stops at the first run
    // that matters.
    if (!stack.empty() && shown.size() > runStart)
      runs.push_back({runStart, shown.size() - runStart, stack.back()});
    runStart = shown.size();
  };
  std::size_t i = 0;
  while (i < markup.size()) {
    if (markup[i] == '<') {
      std::string_view rest = markup.substr(i);
      if (rest.starts_with(OPEN)) {
        const std::size_t close = rest.find('>');
        if (close != std::string_view::npos) {
          if (auto c = ParseColorName(rest.substr(OPEN.size(), close - OPEN.size()))) {
            flush();
            stack.push_back(*c);
            i += close + 1;
            continue;
          }
        }
      } else if (rest.starts_with(CLOSE) && !stack.empty()) {
        flush();
        stack.pop_back();
        i += CLOSE.size();
        continue;
      }
    }
    shown += markup[i++];
  }
  // A colour still open at the end runs to the last character.
  flush();
  return shown;
}

void Text::Refresh() {
  // Comes before the key is built, because it may replace the text that the key compares.
  Translate();
  Rect r = rectTransform().rect();
  Translator* translator = scene().GetService<Translator>();
  TextSettings* settings = scene().GetService<TextSettings>();
  const float size = fontSize * (settings ? settings->scale() : 1.0f);
  // Whatever changes the line fitting must be in this key, or old lines stay on screen. The
  // translator's version is there because line breaking depends on its language too. Colour,
  // alignment and effect are left out: Populate reads them afresh.
  Key key{font.get(),
          text,
          fontSize,
          r.width,
          r.height,
          minFontScale,
          size / std::max(fontSize, 0.001f),
          wrap,
          richText,
          translator ? translator->version() : 0};
  if (key == key_) return;
  key_ = key;
  // Breaking rules follow the language; the pseudo-language breaks as English does.
  const std::string language =
      translator && translator->language() != Translator::PSEUDO_LANGUAGE ? translator->language() : "";
  std::string shownText;
  if (richText) {
    shownText = StripColorTags(text, runs_);
  } else {
    runs_.clear();
  }
  const std::string& shown = richText ? shownText : text;
  // The layout then has no lines, so Populate draws nothing; setting a font later changes the key
  // and leads to a new fit.
  if (!font) {
    layout_ = {size, 0, {}, false};
    return;
  }
  layout_ = FitText(*font, shown, {r.width, r.height}, size, size * minFontScale,
                    wrap ? TextFlow::WrapThenShrink : TextFlow::ShrinkThenWrap, language);
}

void Text::Translate() {
  if (message.empty()) return;
  Translator* translator = scene().GetService<Translator>();
  const std::uint64_t version = translator ? translator->version() : 0;
  // Text assigned by hand survives until the message or the translator's version changes, and is
  // then overwritten.
  if (message == translated_ && version == translatedVersion_) return;
  text = translator ? translator->Translate(message) : Translator().Translate(message);
  translated_ = message;
  translatedVersion_ = version;
}

// The text after translation, with any colour tags still in it.
const std::string& Text::shownText() {
  Refresh();
  return text;
}

float Text::usedFontSize() {
  Refresh();
  return layout_.size;
}

const std::vector<FittedLine>& Text::lines() {
  Refresh();
  return layout_.lines;
}

bool Text::fits() {
  Refresh();
  return layout_.fits;
}

// The widest line as fitted, after wrapping and shrinking, so not the width of the text on one
// unbroken line; 0 without lines.
float Text::preferredWidth() {
  Refresh();
  float w = 0;
  for (const FittedLine& line : layout_.lines) w = std::max(w, line.width);
  return w;
}

void Text::Populate(UiMesh& mesh) {
  Refresh();
  if (!font || layout_.lines.empty() || font->pixelSize() <= 0) return;
  Rect r = rectTransform().rect();
  float scale = layout_.size / static_cast<float>(font->pixelSize());
  float total = static_cast<float>(layout_.lines.size()) * layout_.lineHeight;
  // Relies on the alignments being numbered in threes, top row first and left to right: 5 gives
  // row 1, column 2, the middle right.
  int row = static_cast<int>(alignment) / 3, col = static_cast<int>(alignment) % 3;
  // The top edge of the whole block, with y up. In a rectangle from y -50 to 50, two lines of
  // height 20 start at 50, 20 or -10 for top, middle and bottom.
  float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + total * 0.5f : r.y + total;

  auto emit = [&](Vec2 offset, Color c, bool shaded) {
    for (std::size_t i = 0; i < layout_.lines.size(); ++i) {
      float w = layout_.lines[i].width;
      float left = col == 0 ? r.x : col == 1 ? r.center().x - w * 0.5f : r.xMax() - w;
      float lineTop = top - static_cast<float>(i) * layout_.lineHeight;
      EmitLine(mesh, i, {left + offset.x, lineTop + offset.y}, scale, c, shaded);
    }
  };
  // The effect fades with the text.
  Color shade{effectColor.r, effectColor.g, effectColor.b, effectColor.a * color.a};
  // The effect's copies go into the mesh before the text itself, so the text lies over them. An
  // outline is four copies shifted to the diagonal corners.
  if (effect == Effect::Shadow) {
    emit(effectDistance, shade, true);
  } else if (effect == Effect::Outline) {
    float dx = effectDistance.x, dy = effectDistance.y;
    for (Vec2 o : {Vec2{dx, dy}, Vec2{-dx, dy}, Vec2{dx, -dy}, Vec2{-dx, -dy}}) emit(o, shade, true);
  }
  emit({0, 0}, color, false);
}

// One line, cut where its colour changes; the effect (`shaded`) keeps its one colour.
void Text::EmitLine(UiMesh& mesh, std::size_t line, Vec2 origin, float scale, Color base, bool shaded) {
  const std::string& content = layout_.lines[line].text;
  const std::size_t first = layout_.lines[line].start;
  std::size_t at = 0;
  while (at < content.size() || (at == 0 && content.empty())) {
    Color c = base;
    std::size_t end = content.size();
    if (!shaded) {
      // Run positions count from the start of the whole text, so the line's start is subtracted.
      // For a line starting at byte 10 and a run of 3 from byte 12, the pieces are bytes 0-2 in
      // the base colour, 2-5 in the run's, then the rest.
      for (const ColorRun& run : runs_) {
        const std::size_t runEnd = run.first + run.count;
        if (runEnd <= first + at) continue;
        if (run.first > first + at) {
          end = std::min(end, run.first - first);
          break;
        }
        // The base alpha is multiplied in so that coloured words fade together with the rest.
        c = {run.color.r, run.color.g, run.color.b, run.color.a * base.a};
        end = std::min(end, runEnd - first);
        break;
      }
    }
    const float x = at == 0 ? 0 : font->MeasureWidth(std::string_view(content).substr(0, at), scale);
    scratchVertices_.clear();
    scratchIndices_.clear();
    font->AppendLine(std::string_view(content).substr(at, end - at), {0, 0}, scale, c, scratchVertices_,
                     scratchIndices_);
    // The scratch indices count from this piece's own first vertex, so they are shifted past the
    // vertices already in the mesh.
    int vertexBase = static_cast<int>(mesh.vertices.size());
    // The font lays glyphs out downwards from the line's top; local space has y up.
    for (const Vertex& v : scratchVertices_)
      mesh.vertices.push_back({{origin.x + x + v.x, origin.y - v.y}, c, {v.u, v.v}});
    for (int index : scratchIndices_) mesh.indices.push_back(vertexBase + index);
    // Only an empty line gets here with nothing consumed; without this the loop would never end.
    if (end == at) break;
    at = end;
  }
}

const std::vector<Text::ColorRun>& Text::colorRuns() {
  Refresh();
  return runs_;
}

// `byte` counts from the start of the line. A run's colour comes back as written in its tag,
// without the text's alpha that EmitLine applies; a line out of range gives the base colour.
Color Text::ColorAt(std::size_t line, std::size_t byte) {
  Refresh();
  if (line >= layout_.lines.size()) return color;
  const std::size_t at = layout_.lines[line].start + byte;
  for (const ColorRun& run : runs_)
    if (at >= run.first && at < run.first + run.count) return run.color;
  return color;
}

}  // namespace engine
