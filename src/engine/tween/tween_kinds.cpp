/*
 * Connects tween progress to transforms and alphas. Transform properties all travel as a Vec3, so
 * one interpolation serves positions, scales and angles. A fade gathers its parts once at the
 * start and afterwards works from that list alone.
 */
#include "engine/tween/tween_kinds.h"

namespace engine::tween_kinds {

Vec3 TransformTween::Read() const {
  // target() dereferences without a null check; Goto and Finish test Alive() before they get here.
  const Transform& t = target().transform();
  switch (property_) {
    case TransformProperty::Position:
      return t.position();
    case TransformProperty::LocalPosition:
      return t.localPosition();
    case TransformProperty::LocalScale:
      return t.localScale();
    case TransformProperty::Rotation:
      // The angle travels in x, the only component Write uses for rotations.
      return {t.rotation(), 0, 0};
    case TransformProperty::LocalRotation:
      return {t.localRotation(), 0, 0};
  }
  return {};
}

void TransformTween::Write(Vec3 value) const {
  Transform& t = target().transform();
  switch (property_) {
    case TransformProperty::Position:
      t.SetPosition(value);
      break;
    case TransformProperty::LocalPosition:
      t.SetLocalPosition(value);
      break;
    case TransformProperty::LocalScale:
      t.SetLocalScale(value);
      break;
    case TransformProperty::Rotation:
      t.SetRotation(value.x);
      break;
    case TransformProperty::LocalRotation:
      t.SetLocalRotation(value.x);
      break;
  }
}

// Parts added to the object after this point do not take part in the fade.
void FadeTween::Begin() {
  std::vector<Fadeable*> found;
  target().GetComponentsInChildren<Fadeable>(found, true);
  parts_.clear();
  parts_.reserve(found.size());
  for (Fadeable* f : found) {
    // Fadeables are found among components, so the cast back always succeeds.
    if (auto* component = dynamic_cast<Component*>(f))
      parts_.push_back({Ref<Component>(component), f, f->alpha()});
  }
}

void FadeTween::Apply(float progress) {
  // The plain fadeable pointer may be used only while owner still refers to its component. From
  // 0.2 to 1, progress 0.5 gives 0.6.
  for (Part& p : parts_)
    if (p.owner) p.fadeable->SetAlpha(p.from + (to_ - p.from) * progress);
}

// A yoyo that ends going back returns each part to its own starting alpha, not to a shared one.
void FadeTween::ApplyExact(bool atTarget) {
  for (Part& p : parts_)
    if (p.owner) p.fadeable->SetAlpha(atTarget ? to_ : p.from);
}

}  // namespace engine::tween_kinds
