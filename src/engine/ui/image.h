#pragma once

#include "engine/image/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

// A sprite, or a plain colour without one, drawn into the rectangle.
//   Simple  the sprite stretched over the rectangle (preserveAspect: fitted and centred)
//   Sliced  nine-slice: the sprite's borders keep their size, the middle stretches; one sprite
//           pixel is 100 / pixelsPerUnit canvas units, and borders shrink when the rectangle is
//           smaller than both together
//   Filled  the part given by fillAmount (0..1): Horizontal from fillOrigin Left or Right,
//           Vertical from Bottom or Top, Radial360 around the centre starting at fillOrigin
//           (Top, Right, Bottom or Left), clockwise unless fillClockwise is false
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  enum class FillOrigin { Left, Right, Bottom, Top };

  Sprite sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;

  void Populate(UiMesh& mesh) override;
  const Texture* mainTexture() const override { return sprite.texture.get(); }

 private:
  // Texture coordinates of the sprite's corners: uv0 bottom-left, uv1 top-right.
  void SpriteUv(Vec2& uv0, Vec2& uv1) const;
  Rect DrawRect() const;
  void PopulateSliced(UiMesh& mesh, const Rect& r, Vec2 uv0, Vec2 uv1) const;
  void PopulateFilled(UiMesh& mesh, const Rect& r, Vec2 uv0, Vec2 uv1) const;
  void PopulateRadial(UiMesh& mesh, const Rect& r, Vec2 uv0, Vec2 uv1) const;
};

}  // namespace engine
