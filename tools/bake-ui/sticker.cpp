/*
 * Collects layers in call order and paints them in that order, so later ones cover earlier ones.
 * Drawing puts down one joined shadow first, then each fill, with a larger ink copy beneath the
 * outlined ones.
 */
#include "sticker.h"

#include "style.h"

namespace bakeui {

void Sticker::Add(const Shape& shape, const Paint& paint) {
  layers_.push_back({shape, paint, Kind::Outlined});
}

void Sticker::Detail(const Shape& shape, const Paint& paint) {
  layers_.push_back({shape, paint, Kind::Detail});
}

void Sticker::Line(const Shape& shape) {
  layers_.push_back({shape, Solid(style::INK), Kind::Line});
}

void Sticker::Draw(Canvas& canvas, float outline, bool shadow) const {
  if (shadow) {
    std::vector<Shape> silhouette;
    for (const Layer& l : layers_) {
      if (l.kind == Kind::Outlined) silhouette.push_back(Dilate(l.shape, outline));
    }
    // Union needs at least one shape; details and lines alone cast no shadow.
    if (!silhouette.empty()) {
      canvas.Soft(Translate(Union(silhouette), {0, style::SHADOW_DY}), style::SHADOW, style::SHADOW_BLUR);
    }
  }
  for (const Layer& l : layers_) {
    if (l.kind == Kind::Outlined) canvas.Fill(Dilate(l.shape, outline), style::INK);
    canvas.Fill(l.shape, l.paint);
  }
}

}  // namespace bakeui
