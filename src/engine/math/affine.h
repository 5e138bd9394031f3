#pragma once

#include <cmath>

#include "engine/math/vec.h"

namespace engine {

// A 2D affine map (rotation about z, scale, translation) that also carries depth:
// z' = z * zScale + zOffset. Enough for a scene whose objects only turn about the view axis.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1;  // x' = a x + c y + tx; y' = b x + d y + ty
  float tx = 0, ty = 0;
  float zScale = 1, zOffset = 0;

  static Affine FromTRS(Vec3 position, float rotationDegrees, Vec3 scale) {
    Affine m;
    float rad = rotationDegrees * 3.14159265358979f / 180.0f;
    float cs = rotationDegrees == 0 ? 1.0f : std::cos(rad);
    float sn = rotationDegrees == 0 ? 0.0f : std::sin(rad);
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = position.x;
    m.ty = position.y;
    m.zScale = scale.z;
    m.zOffset = position.z;
    return m;
  }

  Vec3 Apply(Vec3 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z * zScale + zOffset};
  }
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

  // this * o: apply o first, then this.
  Affine operator*(const Affine& o) const {
    Affine m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    m.zScale = zScale * o.zScale;
    m.zOffset = zScale * o.zOffset + zOffset;
    return m;
  }

  Affine Inverse() const {
    Affine m;
    float det = a * d - b * c;
    float inv = det != 0 ? 1.0f / det : 0.0f;
    m.a = d * inv;
    m.b = -b * inv;
    m.c = -c * inv;
    m.d = a * inv;
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    m.zScale = zScale != 0 ? 1.0f / zScale : 0.0f;
    m.zOffset = -zOffset * m.zScale;
    return m;
  }

  // Length of the x axis after the map: the uniform scale for unrotated, uniformly scaled maps.
  float ScaleX() const { return std::sqrt(a * a + b * b); }
  float ScaleY() const { return std::sqrt(c * c + d * d); }
};

}  // namespace engine
