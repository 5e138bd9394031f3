#pragma once

#include "engine/math/affine.h"
#include "engine/math/vec.h"

namespace engine {

class GameObject;

// Position, rotation about z (degrees) and scale of an object relative to its parent; world y points up.
// The world matrix is cached and recomputed only after this transform or an ancestor changed.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(float degrees);
  void SetLocalScale(Vec3 s);

  Vec3 position() const { return WorldMatrix().Apply(Vec3{}); }
  void SetPosition(Vec3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  // Scale along x and y after every ancestor's scale.
  Vec2 lossyScale() const {
    const Affine& m = WorldMatrix();
    return {m.ScaleX(), m.ScaleY()};
  }

  const Affine& WorldMatrix() const;
  Affine ParentMatrix() const;
  Vec3 TransformPoint(Vec3 local) const { return WorldMatrix().Apply(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldMatrix().Inverse().Apply(world); }

  GameObject& gameObject() const { return owner_; }

  // Marks this transform and its descendants for recomputation.
  void MarkDirty();

 private:
  GameObject& owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  mutable Affine world_{};
  mutable bool dirty_ = true;
};

}  // namespace engine
