#include "engine/ui/text_fit.h"

#include <algorithm>
#include <optional>

#include "engine/render/font.h"
#include "engine/render/line_breaks.h"

namespace engine {
namespace {

// Room for rounding: a line exactly as wide as its box fits.
constexpr float SLACK = 0.01f;
// Halvings of the range between the floor and the size: about a thousandth of it.
constexpr int SEARCH_STEPS = 10;

// Bytes of the UTF-8 character at `at` (a stray byte counts as one character).
std::size_t CharLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t expected = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  std::size_t length = 1;
  while (length < expected && at + length < text.size() &&
         (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
    ++length;
  return length;
}

class LineBreaker {
 public:
  LineBreaker(const Font& font, std::string_view text, float scale, float width, std::string_view language)
      : font_(font), text_(text), scale_(scale), width_(width), language_(language) {}

  std::vector<FittedLine> Lines(bool wrap) {
    lines_.clear();
    for (std::size_t start = 0;;) {
      std::size_t end = text_.find('\n', start);
      if (end == std::string_view::npos) end = text_.size();
      if (wrap) {
        Wrap(start, end);
      } else {
        Push(start, end);
      }
      if (end == text_.size()) break;
      start = end + 1;
    }
    return std::move(lines_);
  }

 private:
  float Width(std::size_t first, std::size_t end) const {
    return font_.MeasureWidth(text_.substr(first, end - first), scale_);
  }
  bool Fits(std::size_t first, std::size_t end) const { return Width(first, end) <= width_ + SLACK; }
  void Push(std::size_t first, std::size_t end) {
    lines_.push_back({std::string(text_.substr(first, end - first)), first, Width(first, end)});
  }

  // Greedy over the pieces between the places a line may break: pieces join the line while it
  // fits; the spaces at a break are dropped.
  void Wrap(std::size_t start, std::size_t end) {
    std::vector<std::size_t> breaks = LineBreakOpportunities(text_.substr(start, end - start), language_);
    breaks.push_back(end - start);
    std::optional<std::size_t> lineStart;
    std::size_t lineEnd = start;
    std::size_t piece = start;
    for (std::size_t at : breaks) {
      const std::size_t pieceEnd = start + at;
      std::size_t shown = pieceEnd;
      while (shown > piece && text_[shown - 1] == ' ') --shown;
      if (lineStart && Fits(*lineStart, shown)) {
        lineEnd = shown;
      } else {
        if (lineStart) Push(*lineStart, lineEnd);
        // The piece opens a line; one wider than any line is broken between its characters (a box
        // narrower than any character still takes one a line), its last piece left to go on.
        std::size_t first = piece;
        while (first < shown && !Fits(first, shown)) {
          std::size_t cut = first + CharLength(text_, first);
          if (cut >= shown) break;
          while (cut < shown) {
            const std::size_t next = cut + CharLength(text_, cut);
            if (!Fits(first, next)) break;
            cut = next;
          }
          Push(first, cut);
          first = cut;
        }
        lineStart = first;
        lineEnd = shown;
      }
      piece = pieceEnd;
    }
    Push(*lineStart, lineEnd);
  }

  const Font& font_;
  std::string_view text_;
  float scale_;
  float width_;
  std::string_view language_;
  std::vector<FittedLine> lines_;
};

}  // namespace

TextFit FitText(const Font& font, std::string_view text, Vec2 box, float fontSize, float floorSize,
                TextFlow flow, std::string_view language) {
  const float pixels = static_cast<float>(font.pixelSize());
  if (pixels <= 0 || fontSize <= 0) return {fontSize, 0, {{std::string(text), 0, 0}}, false};
  const float floor = std::clamp(floorSize, fontSize * 0.01f, fontSize);

  auto layOut = [&](float size, bool wrap) {
    const float scale = size / pixels;
    TextFit fit{size, font.lineHeight() * scale, LineBreaker(font, text, scale, box.x, language).Lines(wrap),
                true};
    fit.fits = static_cast<float>(fit.lines.size()) * fit.lineHeight <= box.y + SLACK;
    for (const FittedLine& line : fit.lines) fit.fits = fit.fits && line.width <= box.x + SLACK;
    return fit;
  };
  // The largest size from the floor up that fits. Shrinking never lengthens a line nor adds one,
  // so what fits at one size fits at every smaller one and halving the range finds it.
  auto largest = [&](bool wrap) -> std::optional<TextFit> {
    TextFit top = layOut(fontSize, wrap);
    if (top.fits) return top;
    TextFit best = layOut(floor, wrap);
    if (!best.fits) return std::nullopt;
    float lo = floor, hi = fontSize;
    for (int step = 0; step < SEARCH_STEPS; ++step) {
      const float mid = (lo + hi) * 0.5f;
      TextFit candidate = layOut(mid, wrap);
      if (candidate.fits) {
        best = std::move(candidate);
        lo = mid;
      } else {
        hi = mid;
      }
    }
    return best;
  };

  if (flow == TextFlow::ShrinkThenWrap) {
    if (auto fit = largest(false)) return *std::move(fit);
    // Wrapped at the floor, not larger: a longer text never shows bigger than a shorter one.
    return layOut(floor, true);
  }
  if (auto fit = largest(true)) return *std::move(fit);
  return layOut(floor, true);
}

}  // namespace engine
