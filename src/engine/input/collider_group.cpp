#include "engine/input/collider_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/box_collider_2d.h"
#include "engine/input/collider_world.h"
#include "engine/math/rect_bounds.h"

namespace engine {

void ColliderGroup::OnEnable() {
  ColliderWorld::Of(scene()).AddGroup(*this);
  dirty_ = true;
  // Colliders enabled before the group scan on their own or sit in an outer group: bring them in.
  std::vector<BoxCollider2D*> colliders;
  gameObject().GetComponentsInChildren<BoxCollider2D>(colliders);
  for (BoxCollider2D* c : colliders) {
    if (!c->isActiveAndEnabled() || c->group() == this) continue;
    c->Leave();
    c->Join();
  }
}

void ColliderGroup::OnDisable() {
  ColliderWorld::Of(scene()).RemoveGroup(*this);
  entries_.clear();
  index_.Clear();
  dirty_ = true;
  // When the whole object goes inactive its colliders are disabled right after; otherwise they
  // stay enabled and must find another home.
  if (!gameObject().activeInHierarchy()) return;
  std::vector<BoxCollider2D*> colliders;
  gameObject().GetComponentsInChildren<BoxCollider2D>(colliders);
  for (BoxCollider2D* c : colliders) {
    if (!c->isActiveAndEnabled() || c->group() != this) continue;
    c->Leave();
    c->JoinExcept(this);
  }
}

void ColliderGroup::Rebuild() {
  dirty_ = false;
  entries_.clear();
  std::vector<BoxCollider2D*> colliders;
  gameObject().GetComponentsInChildren<BoxCollider2D>(colliders);
  Affine toGroup = transform().WorldMatrix().Inverse();
  float extentSum = 0;
  for (BoxCollider2D* c : colliders) {
    if (c->group() != this || !c->isActiveAndEnabled()) continue;
    Rect r = TransformRect(toGroup * c->transform().WorldMatrix(), c->LocalRect());
    entries_.push_back({c, r});
    extentSum += std::max(r.width, r.height);
  }
  // Cells about the size of one collider keep every bucket short.
  float cell = entries_.empty() ? 1.0f : extentSum / static_cast<float>(entries_.size());
  index_ = GridIndex<int>(cell > 1e-6f ? cell : 1.0f);
  for (size_t i = 0; i < entries_.size(); ++i) index_.Insert(entries_[i].localRect, static_cast<int>(i));
}

int ColliderGroup::indexedCount() {
  if (dirty_) Rebuild();
  return static_cast<int>(entries_.size());
}

void ColliderGroup::Query(Vec2 world, std::uint32_t layerMask, std::vector<BoxCollider2D*>& out) {
  if (dirty_) Rebuild();
  Vec2 local = transform().WorldMatrix().Inverse().Apply(world);
  // A point query touches a single cell, so no collider is reported twice.
  index_.Query(Rect{local.x, local.y, 0, 0}, [&](int i) {
    const Entry& e = entries_[static_cast<size_t>(i)];
    if (!e.localRect.Contains(local)) return;
    BoxCollider2D* c = e.collider;
    if (!c->gameObject().InLayerMask(layerMask)) return;
    if (!c->ContainsWorldPoint(world)) return;
    out.push_back(c);
  });
}

}  // namespace engine
