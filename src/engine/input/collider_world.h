#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/input/box_collider_2d.h"
#include "engine/math/vec.h"
#include "engine/render/camera.h"

namespace engine {

class GameObject;
class Input;
class Scene;

// Finds the world collider under the pointer and delivers press, hover and release to it.
// A scene service (ColliderWorld::Of creates it on first use); the event system runs Dispatch every
// frame after the user interface had its turn.
//
// Which collider: the cameras whose culling mask holds the collider's layer and whose screen
// rectangle holds the pointer are asked highest depth first; the first camera that sees any
// collider under the pointer decides. Among those hits the one nearest the camera (lowest world z
// at this moment) wins, then the later-enabled.
//
// Per frame:
//   press    (pointer went down, and the interface let it through) to the topmost collider; it
//            becomes the pressed collider
//   release  (pointer went up) to the pressed collider, wherever the pointer is
//   hover    every frame the pointer is present (mouse, or a finger down) to the topmost collider
class ColliderWorld {
 public:
  explicit ColliderWorld(Scene& scene) : scene_(scene) {}
  static ColliderWorld& Of(Scene& scene);

  // The topmost collider under a screen point (pixels, origin top-left), or none.
  BoxCollider2D* Raycast(Vec2 screenPixels);
  void Dispatch(const Input& input, bool pressReachesWorld);

  // The world point of the last hit Raycast found, as its camera saw it: a collider standing for
  // many parts (a board of tiles) tells from it which part the pointer reached.
  Vec2 lastHitPoint() const { return lastHitPoint_; }
  BoxCollider2D* pressedCollider() const { return pressed_.get(); }
  BoxCollider2D* hoveredCollider() const { return hovered_.get(); }
  int looseCount() const { return static_cast<int>(loose_.size()); }

 private:
  friend class BoxCollider2D;
  friend class ColliderGroup;

  std::uint64_t NextEnableOrder() { return ++enableCounter_; }
  void AddLoose(BoxCollider2D& c);
  void RemoveLoose(BoxCollider2D& c);
  void AddGroup(ColliderGroup& g);
  void RemoveGroup(ColliderGroup& g);
  void CollectCameras();

  Scene& scene_;
  std::vector<BoxCollider2D*> loose_;
  std::vector<ColliderGroup*> groups_;
  std::uint64_t enableCounter_ = 0;
  Ref<BoxCollider2D> pressed_;
  Ref<BoxCollider2D> hovered_;
  std::vector<Ref<Camera>> cameras_;
  std::uint64_t camerasFrame_ = ~0ull;
  std::vector<BoxCollider2D*> hits_;
  Vec2 lastHitPoint_{};
};

}  // namespace engine
