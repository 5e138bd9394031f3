#pragma once

#include <memory>

namespace engine {

class GameObject;
class Scene;
class Transform;
class Task;
struct TaskId;

// Behaviour attached to a GameObject. The engine calls the hooks in this order:
//   Awake      once, when the object is first active in the hierarchy (at once if it already is)
//   OnEnable   each time the component becomes active and enabled
//   Start      once, at the beginning of the first frame in which it is active and enabled
//   Update     every frame while active and enabled, then LateUpdate after tasks and tweens ran
//   OnDisable  each time it stops being active and enabled (also before destruction)
//   OnDestroy  once, at the end of the frame in which it or its object was destroyed (if awoken)
class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }

  // Starts a stepped task hosted by this component: it runs at once up to its first wait, and
  // stops for good when this component's object is deactivated or destroyed.
  TaskId StartTask(Task task);
  void StopTask(TaskId id);
  void StopAllTasks();

  std::shared_ptr<Component> SharedSelf() { return shared_from_this(); }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Components that have no per-frame step say so, and stay off the frame's update walk.
  void DisableUpdates() { wantsUpdate_ = false; }

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool wasActive_ = false;  // last state reported through OnEnable / OnDisable
  bool destroyed_ = false;
  bool wantsUpdate_ = true;
  long updateIndex_ = -1;  // slot in the scene's update walk
};

}  // namespace engine
