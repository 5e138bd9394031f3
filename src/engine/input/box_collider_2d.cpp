#include "engine/input/box_collider_2d.h"

#include "engine/core/game_object.h"
#include "engine/input/collider_group.h"
#include "engine/input/collider_world.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  if (ColliderGroup* g = group_.get()) g->MarkDirty();
}

void BoxCollider2D::SetOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  if (ColliderGroup* g = group_.get()) g->MarkDirty();
}

bool BoxCollider2D::ContainsWorldPoint(Vec2 world) const {
  Vec2 local = transform().WorldMatrix().Inverse().Apply(world);
  return LocalRect().Contains(local);
}

void BoxCollider2D::OnEnable() {
  // The world lives as long as the scene: looked up once, not at every switch of a pooled tile.
  if (!world_) world_ = &ColliderWorld::Of(scene());
  enableOrder_ = world_->NextEnableOrder();
  Join();
}

void BoxCollider2D::OnDisable() {
  Leave();
}

void BoxCollider2D::Join() {
  JoinExcept(nullptr);
}

// The nearest enabled group above (or on) this object indexes the collider; without one it is
// scanned on its own.
void BoxCollider2D::JoinExcept(const ColliderGroup* excluded) {
  if (!world_) return;
  for (GameObject* o = &gameObject(); o; o = o->parent()) {
    auto* g = o->GetComponent<ColliderGroup>();
    if (g && g != excluded && g->isActiveAndEnabled()) {
      group_ = g;
      g->MarkDirty();
      return;
    }
  }
  world_->AddLoose(*this);
}

void BoxCollider2D::Leave() {
  if (ColliderGroup* g = group_.get()) g->MarkDirty();
  group_.reset();
  if (looseIndex_ >= 0 && world_) world_->RemoveLoose(*this);
}

}  // namespace engine
