#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/fadeable.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_core.h"

// The property tweens the manager makes. Each holds its target weakly and looks it up on every
// step, so a destroyed target ends the tween without a completion.
namespace engine::tween_kinds {

// A tween that lives as long as one object.
class ObjectTween : public PropertyTween {
 public:
  explicit ObjectTween(GameObject& target) : target_(target) {}
  bool OwnedBy(const GameObject& object) const override { return target_.get() == &object; }

 protected:
  bool Alive() const override { return target_.get() != nullptr; }
  GameObject& target() const { return *target_.get(); }

 private:
  Ref<GameObject> target_;
};

enum class TransformProperty { Position, LocalPosition, LocalScale, Rotation, LocalRotation };

// Position and scale use all three components; rotations use x (degrees about z).
class TransformTween : public ObjectTween {
 public:
  TransformTween(GameObject& target, TransformProperty property, Vec3 to)
      : ObjectTween(target), property_(property), to_(to) {}

 protected:
  void Begin() override { from_ = Read(); }
  void Apply(float progress) override { Write(Vec3::Lerp(from_, to_, progress)); }
  void ApplyExact(bool atTarget) override { Write(atTarget ? to_ : from_); }

 private:
  Vec3 Read() const;
  void Write(Vec3 value) const;

  TransformProperty property_;
  Vec3 from_{};
  Vec3 to_;
};

// Every Fadeable part of the object and its children (inactive ones too, so a child shown
// mid-fade matches the rest), each from its own alpha to the target alpha.
class FadeTween : public ObjectTween {
 public:
  FadeTween(GameObject& target, float to) : ObjectTween(target), to_(to) {}

 protected:
  void Begin() override;
  void Apply(float progress) override;
  void ApplyExact(bool atTarget) override;

 private:
  struct Part {
    Ref<Component> owner;  // a part removed mid-fade is skipped
    Fadeable* fadeable;
    float from;
  };
  std::vector<Part> parts_;
  float to_;
};

// A float from a to b handed to a callback; the host object only bounds its life.
class FloatTween : public ObjectTween {
 public:
  FloatTween(GameObject& host, float from, float to, std::function<void(float)> update)
      : ObjectTween(host), from_(from), to_(to), update_(std::move(update)) {}

 protected:
  void Begin() override {}
  void Apply(float progress) override { Send(from_ + (to_ - from_) * progress); }
  void ApplyExact(bool atTarget) override { Send(atTarget ? to_ : from_); }

 private:
  void Send(float value) const {
    if (update_) update_(value);
  }
  float from_;
  float to_;
  std::function<void(float)> update_;
};

class CameraSizeTween : public PropertyTween {
 public:
  CameraSizeTween(Camera& camera, float to) : camera_(camera), to_(to) {}
  bool OwnedBy(const GameObject& object) const override {
    Camera* camera = camera_.get();
    return camera && &camera->gameObject() == &object;
  }

 protected:
  bool Alive() const override { return camera_.get() != nullptr; }
  void Begin() override {
    if (Camera* camera = camera_.get()) from_ = camera->orthographicSize;
  }
  void Apply(float progress) override { Set(from_ + (to_ - from_) * progress); }
  void ApplyExact(bool atTarget) override { Set(atTarget ? to_ : from_); }

 private:
  void Set(float size) const {
    if (Camera* camera = camera_.get()) camera->orthographicSize = size;
  }
  Ref<Camera> camera_;
  float from_ = 0;
  float to_;
};

}  // namespace engine::tween_kinds
