/*
 * Lays out lines of text in font-independent units and shares the results between callers. Get
 * looks up font and text, and on a miss calls Layout and stores the run together with a reference
 * to the font. Layout has the font emit its vertices at scale 1, reduces them to one quad per
 * glyph, then centres the quads vertically on their ink.
 */
#include "engine/render/glyph_run_cache.h"

#include <algorithm>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/vertex.h"

namespace engine {

std::shared_ptr<const GlyphRun> GlyphRunCache::Get(const std::shared_ptr<Font>& font, std::string_view text) {
  if (!font) return nullptr;
  auto key = std::make_pair(static_cast<const Font*>(font.get()), std::string(text));
  if (auto it = runs_.find(key); it != runs_.end()) return it->second.run;
  // Emptying the whole map needs no record of use; callers that hold a run keep it through their
  // shared_ptr.
  if (runs_.size() >= MAX_RUNS) runs_.clear();
  auto run = Layout(*font, text);
  runs_.emplace(std::move(key), Entry{font, run});
  return run;
}

std::shared_ptr<const GlyphRun> GlyphRunCache::Layout(const Font& font, std::string_view text) {
  auto run = std::make_shared<GlyphRun>();
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  font.AppendLine(text, {0, 0}, 1.0f, Color::White(), vertices, indices);
  // A font without a line height keeps its own units instead of dividing by zero.
  const float unit = font.lineHeight() > 0 ? 1.0f / font.lineHeight() : 1.0f;
  run->advance = font.MeasureWidth(text, 1.0f) * unit;

  // The font emits four corners per glyph; keep each glyph's extremes, flipping y to point up.
  float inkTop = 0, inkBottom = 0;
  bool any = false;
  // The bound also skips a trailing group of fewer than four vertices.
  for (std::size_t i = 0; i + 3 < vertices.size(); i += 4) {
    float minX = vertices[i].x, maxX = minX, minY = vertices[i].y, maxY = minY;
    float minU = vertices[i].u, maxU = minU, minV = vertices[i].v, maxV = minV;
    for (std::size_t k = i + 1; k < i + 4; ++k) {
      minX = std::min(minX, vertices[k].x);
      maxX = std::max(maxX, vertices[k].x);
      minY = std::min(minY, vertices[k].y);
      maxY = std::max(maxY, vertices[k].y);
      minU = std::min(minU, vertices[k].u);
      maxU = std::max(maxU, vertices[k].u);
      minV = std::min(minV, vertices[k].v);
      maxV = std::max(maxV, vertices[k].v);
    }
    // Flipping y swaps the extremes: with line height 20, a glyph from y 4 down to 18 gets y0 -0.9
    // and y1 -0.2. The smaller v stays with the top edge.
    GlyphRun::Quad q{minX * unit, -maxY * unit, maxX * unit, -minY * unit, minU, minV, maxU, maxV};
    run->quads.push_back(q);
    // The first quad seeds the extremes; starting from 0 would stretch the ink of a line that lies
    // wholly below y 0.
    inkTop = any ? std::max(inkTop, q.y1) : q.y1;
    inkBottom = any ? std::min(inkBottom, q.y0) : q.y0;
    any = true;
  }

  // Centre on the ink so that digits sit in the middle of their tile whatever the font's descent.
  const float shift = any ? -(inkTop + inkBottom) * 0.5f : 0.0f;
  float minX = 0, maxX = 0;
  for (std::size_t i = 0; i < run->quads.size(); ++i) {
    auto& q = run->quads[i];
    q.y0 += shift;
    q.y1 += shift;
    minX = i == 0 ? q.x0 : std::min(minX, q.x0);
    maxX = i == 0 ? q.x1 : std::max(maxX, q.x1);
  }
  // The shift moves the ink but does not change its height. Ink from -0.9 to -0.2 shifts by 0.55
  // and ends up from -0.35 to 0.35.
  if (any) run->ink = {minX, inkBottom + shift, maxX - minX, inkTop - inkBottom};
  return run;
}

}  // namespace engine
