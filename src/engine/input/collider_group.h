#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/grid_index.h"
#include "engine/math/vec.h"

namespace engine {

class BoxCollider2D;

// Indexes the colliders below its object by their rectangle in the group's local space, so that
// finding the collider under the pointer among thousands (the tiles of a board) touches only a few.
// The index is rebuilt at the first query after a collider under it was enabled, disabled or
// resized; colliders that move relative to the group call MarkDirty. Moving the group itself is
// free: the pointer is brought into the group's local space instead.
class ColliderGroup final : public Component {
 public:
  ColliderGroup() { DisableUpdates(); }

  void MarkDirty() { dirty_ = true; }
  bool dirty() const { return dirty_; }

  // Colliders of this group that contain the world point and whose layer is in `layerMask`.
  void Query(Vec2 world, std::uint32_t layerMask, std::vector<BoxCollider2D*>& out);
  // Number of indexed colliders (rebuilding first when needed).
  int indexedCount();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Rebuild();

  struct Entry {
    BoxCollider2D* collider;
    Rect localRect;
  };
  std::vector<Entry> entries_;
  GridIndex<int> index_;
  bool dirty_ = true;
};

}  // namespace engine
