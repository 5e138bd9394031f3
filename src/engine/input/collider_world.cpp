/*
 * Turns a screen point into the topmost collider and delivers pointer notices to the PointerTarget
 * components beside it. Colliders outside any group sit in one list and groups in another; Raycast
 * gathers hits from both through each camera in turn. Dispatch handles press, then release, then
 * hover, and remembers the pressed collider between frames so that the release goes back to it.
 */
#include "engine/input/collider_world.h"

#include <algorithm>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/box_collider_2d.h"
#include "engine/input/collider_group.h"
#include "engine/input/input.h"
#include "engine/input/pointer_target.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {

ColliderWorld& ColliderWorld::Of(Scene& scene) {
  if (ColliderWorld* existing = scene.GetService<ColliderWorld>()) return *existing;
  return scene.AddService(std::make_unique<ColliderWorld>(scene));
}

void ColliderWorld::AddLoose(BoxCollider2D& c) {
  // looseIndex_ doubles as the membership mark: -1 means not in the list.
  if (c.looseIndex_ >= 0) return;
  c.looseIndex_ = static_cast<long>(loose_.size());
  loose_.push_back(&c);
}

void ColliderWorld::RemoveLoose(BoxCollider2D& c) {
  if (c.looseIndex_ < 0) return;
  auto i = static_cast<size_t>(c.looseIndex_);
  // The last entry fills the gap, so removal needs no shifting: taking slot 1 out of 4 moves slot
  // 3 into slot 1. When c is itself the last, the next line rewrites its own index, which is why
  // -1 is set at the end.
  loose_[i] = loose_.back();
  loose_[i]->looseIndex_ = static_cast<long>(i);
  loose_.pop_back();
  c.looseIndex_ = -1;
}

void ColliderWorld::AddGroup(ColliderGroup& g) {
  // A group listed twice would report each of its hits twice.
  if (std::find(groups_.begin(), groups_.end(), &g) == groups_.end()) groups_.push_back(&g);
}

void ColliderWorld::RemoveGroup(ColliderGroup& g) {
  groups_.erase(std::remove(groups_.begin(), groups_.end(), &g), groups_.end());
}

void ColliderWorld::CollectCameras() {
  // Once per frame: a frame may raycast several times (press, hover, the tiles' own checks).
  std::uint64_t frame = scene_.time().frameCount();
  if (frame == camerasFrame_) return;
  camerasFrame_ = frame;
  // The renderer's list of enabled cameras: a walk of the scene would visit every object (a
  // picture painted at once makes thousands of effects a second).
  std::vector<Camera*> found;
  for (Camera* cam : Renderer::Get(scene_).cameras())
    if (cam && cam->isActiveAndEnabled() && !cam->gameObject().IsDestroyed()) found.push_back(cam);
  // Stable, so cameras of equal depth keep the renderer's order.
  std::stable_sort(found.begin(), found.end(),
                   [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
  cameras_.assign(found.begin(), found.end());
}

BoxCollider2D* ColliderWorld::Raycast(Vec2 screen) {
  if (loose_.empty() && groups_.empty()) return nullptr;
  CollectCameras();
  for (const Ref<Camera>& ref : cameras_) {
    Camera* cam = ref.get();
    // The list may date from earlier in the frame, so each camera is checked again.
    if (!cam || !cam->isActiveAndEnabled() || !cam->ScreenPixelRect().Contains(screen)) continue;
    Vec2 world = cam->ScreenToWorld(screen);
    std::uint32_t mask = cam->cullingMask;
    hits_.clear();
    for (BoxCollider2D* c : loose_)
      if (c->gameObject().InLayerMask(mask) && c->ContainsWorldPoint(world)) hits_.push_back(c);
    for (ColliderGroup* g : groups_) g->Query(world, mask, hits_);
    if (hits_.empty()) continue;
    BoxCollider2D* best = nullptr;
    float bestZ = 0;
    for (BoxCollider2D* c : hits_) {
      float z = c->transform().position().z;
      // A z of -1 beats 0; at equal z, enable order 7 beats 3.
      if (!best || z < bestZ || (z == bestZ && c->enableOrder() > best->enableOrder())) {
        best = c;
        bestZ = z;
      }
    }
    // A miss leaves the previous point in place.
    lastHitPoint_ = world;
    return best;
  }
  return nullptr;
}

namespace {

enum class Notice { Down, Over, Up };

void Send(BoxCollider2D& collider, Notice notice) {
  // Handlers may add or remove components: walk a copy.
  auto components = collider.gameObject().components();
  for (auto& c : components) {
    // Tested at each step, so a component that an earlier handler disabled gets no notice.
    if (!c->isActiveAndEnabled()) continue;
    auto* target = dynamic_cast<PointerTarget*>(c.get());
    if (!target) continue;
    switch (notice) {
      case Notice::Down:
        target->OnPointerDown();
        break;
      case Notice::Over:
        target->OnPointerOver();
        break;
      case Notice::Up:
        target->OnPointerUp();
        break;
    }
  }
}

}  // namespace

void ColliderWorld::Dispatch(const Input& input, bool pressReachesWorld) {
  Vec2 pointer = input.pointerPosition();
  if (input.pointerPressedThisFrame()) {
    // Cleared even when the interface keeps the press; otherwise the coming release could go to a
    // collider from an older press.
    pressed_.reset();
    if (pressReachesWorld) {
      if (BoxCollider2D* hit = Raycast(pointer)) {
        pressed_ = hit;
        Send(*hit, Notice::Down);
      }
    }
  }
  if (input.pointerReleasedThisFrame()) {
    BoxCollider2D* target = pressed_.get();
    // Cleared before sending, so handlers already see no pressed collider.
    pressed_.reset();
    if (target) Send(*target, Notice::Up);
  }
  hovered_.reset();
  bool present =
      input.pointerPresent() && (input.pointerHeld() || input.pointerId() == Input::MOUSE_POINTER_ID);
  if (!present) return;
  // A fresh raycast, because the press and release handlers may have changed the scene.
  if (BoxCollider2D* hit = Raycast(pointer)) {
    hovered_ = hit;
    Send(*hit, Notice::Over);
  }
}

}  // namespace engine
