#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/collider_group.h"
#include "engine/math/vec.h"

namespace engine {

class ColliderWorld;

// A rectangle of the object's local space (size and offset in local units, centred on the offset)
// that the pointer can press, hover and release. Events go to the PointerTarget components of the
// same object (see ColliderWorld for who gets them).
// Under a ColliderGroup the collider is found through the group's index; moving it relative to the
// group needs ColliderGroup::MarkDirty (changing its z does not).
class BoxCollider2D : public Component {
 public:
  BoxCollider2D() { DisableUpdates(); }

  Vec2 size() const { return size_; }
  Vec2 offset() const { return offset_; }
  void SetSize(Vec2 size);
  void SetOffset(Vec2 offset);

  Rect LocalRect() const {
    return {offset_.x - size_.x * 0.5f, offset_.y - size_.y * 0.5f, size_.x, size_.y};
  }
  bool ContainsWorldPoint(Vec2 world) const;
  // Increases with every enabling: among colliders at the same depth the later-enabled is on top.
  std::uint64_t enableOrder() const { return enableOrder_; }
  ColliderGroup* group() const { return group_.get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ColliderWorld;
  friend class ColliderGroup;
  void Join();
  void JoinExcept(const ColliderGroup* excluded);
  void Leave();

  Vec2 size_{1, 1};
  Vec2 offset_{};
  std::uint64_t enableOrder_ = 0;
  Ref<ColliderGroup> group_;
  ColliderWorld* world_ = nullptr;
  long looseIndex_ = -1;  // slot in the world's list of colliders outside any group
};

}  // namespace engine
