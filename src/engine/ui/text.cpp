#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/font.h"
#include "engine/ui/rect_transform.h"

namespace engine {

const Texture* Text::mainTexture() const {
  return font ? font->atlas().get() : nullptr;
}

Text::Layout Text::LayOut(float size, float width) const {
  Layout out;
  out.size = size;
  if (!font || font->pixelSize() <= 0) return out;
  float scale = size / static_cast<float>(font->pixelSize());
  out.lineHeight = font->lineHeight() * scale;
  auto push = [&](std::string line) {
    out.widths.push_back(font->MeasureWidth(line, scale));
    out.lines.push_back(std::move(line));
  };
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!wrap) {
      push(paragraph);
    } else {
      // Greedy: words join the line while it fits; a word wider than the line stands alone.
      std::string line;
      std::size_t i = 0;
      bool any = false;
      while (i <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', i);
        std::string word = paragraph.substr(i, space == std::string::npos ? std::string::npos : space - i);
        std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && font->MeasureWidth(candidate, scale) > width) {
          push(line);
          line = word;
        } else {
          line = candidate;
        }
        any = true;
        if (space == std::string::npos) break;
        i = space + 1;
      }
      if (any) push(line);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

void Text::Refresh() {
  Rect r = rectTransform().rect();
  Key key{font.get(), text,       fontSize, r.width,          r.height,
          bestFitMin, bestFitMax, wrap,     verticalOverflow, bestFit};
  if (key == key_) return;
  key_ = key;
  auto fits = [&](const Layout& l) {
    if (static_cast<float>(l.lines.size()) * l.lineHeight > r.height + 0.01f) return false;
    for (float w : l.widths)
      if (w > r.width + 0.01f) return false;
    return true;
  };
  if (bestFit && font) {
    int lo = static_cast<int>(std::ceil(bestFitMin)), hi = static_cast<int>(std::floor(bestFitMax));
    layout_ = LayOut(static_cast<float>(std::max(lo, 1)), r.width);
    // Largest size that fits; the smallest when none does.
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      Layout l = LayOut(static_cast<float>(mid), r.width);
      if (fits(l)) {
        layout_ = std::move(l);
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  } else {
    layout_ = LayOut(fontSize, r.width);
  }
  if (!verticalOverflow && layout_.lineHeight > 0) {
    auto keep = static_cast<std::size_t>(std::max(1.0f, std::floor((r.height + 0.01f) / layout_.lineHeight)));
    if (layout_.lines.size() > keep) {
      layout_.lines.resize(keep);
      layout_.widths.resize(keep);
    }
  }
}

float Text::usedFontSize() {
  Refresh();
  return layout_.size;
}

const std::vector<std::string>& Text::lines() {
  Refresh();
  return layout_.lines;
}

float Text::preferredWidth() {
  Refresh();
  float w = 0;
  for (float lw : layout_.widths) w = std::max(w, lw);
  return w;
}

void Text::Populate(UiMesh& mesh) {
  Refresh();
  if (!font || layout_.lines.empty() || font->pixelSize() <= 0) return;
  Rect r = rectTransform().rect();
  float scale = layout_.size / static_cast<float>(font->pixelSize());
  float total = static_cast<float>(layout_.lines.size()) * layout_.lineHeight;
  int row = static_cast<int>(alignment) / 3, col = static_cast<int>(alignment) % 3;
  float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + total * 0.5f : r.y + total;

  auto emit = [&](Vec2 offset, Color c) {
    for (std::size_t i = 0; i < layout_.lines.size(); ++i) {
      float w = layout_.widths[i];
      float left = col == 0 ? r.x : col == 1 ? r.center().x - w * 0.5f : r.xMax() - w;
      float lineTop = top - static_cast<float>(i) * layout_.lineHeight;
      scratchVertices_.clear();
      scratchIndices_.clear();
      font->AppendLine(layout_.lines[i], {0, 0}, scale, c, scratchVertices_, scratchIndices_);
      int base = static_cast<int>(mesh.vertices.size());
      // The font lays glyphs out downwards from the line's top; local space has y up.
      for (const Vertex& v : scratchVertices_)
        mesh.vertices.push_back({{left + offset.x + v.x, lineTop + offset.y - v.y}, c, {v.u, v.v}});
      for (int index : scratchIndices_) mesh.indices.push_back(base + index);
    }
  };
  // The effect fades with the text.
  Color shade{effectColor.r, effectColor.g, effectColor.b, effectColor.a * color.a};
  if (effect == Effect::Shadow) {
    emit(effectDistance, shade);
  } else if (effect == Effect::Outline) {
    float dx = effectDistance.x, dy = effectDistance.y;
    for (Vec2 o : {Vec2{dx, dy}, Vec2{-dx, dy}, Vec2{dx, -dy}, Vec2{-dx, -dy}}) emit(o, shade);
  }
  emit({0, 0}, color);
}

}  // namespace engine
