/*
 * Keeps each object's local position, rotation and scale, and builds its world matrix on demand.
 * The setters store a value and mark the subtree dirty; WorldMatrix then asks the parent for its
 * matrix first and caches the product.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace engine {

void Transform::SetLocalPosition(Vec3 p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(float degrees) {
  if (degrees == localRotation_) return;
  localRotation_ = degrees;
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  MarkDirty();
}

void Transform::MarkDirty() {
  // A dirty transform has only dirty descendants, because WorldMatrix cleans the ancestors before
  // the transform itself; the walk can therefore stop here.
  if (dirty_) return;
  dirty_ = true;
  for (auto& child : owner_.children()) child->transform().MarkDirty();
}

Affine Transform::ParentMatrix() const {
  GameObject* parent = owner_.parent();
  return parent ? parent->transform().WorldMatrix() : Affine{};
}

const Affine& Transform::WorldMatrix() const {
  if (dirty_) {
    Affine local = Affine::FromTRS(localPosition_, localRotation_, localScale_);
    GameObject* parent = owner_.parent();
    world_ = parent ? parent->transform().WorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

void Transform::SetPosition(Vec3 world) {
  SetLocalPosition(ParentMatrix().Inverse().Apply(world));
}

// Sums the angles up to the root without wrapping: 200 under a parent at 200 reads as 400.
float Transform::rotation() const {
  float r = localRotation_;
  for (GameObject* p = owner_.parent(); p; p = p->parent()) r += p->transform().localRotation();
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  float parentRotation = 0;
  for (GameObject* p = owner_.parent(); p; p = p->parent()) parentRotation += p->transform().localRotation();
  SetLocalRotation(worldDegrees - parentRotation);
}

}  // namespace engine
