#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/task/task_scheduler.h"

namespace engine {

// Points of the frame at which engine systems (input, tweens, layout, ...) run.
enum class FramePhase {
  Input,       // after the clock advanced, before Start and Update: pointer events are dispatched
  AfterTasks,  // after Update and the task step: tweens
  Late,        // after LateUpdate: layout and anything that must see the frame's final state
  EndOfFrame,  // after drawing, before deferred destruction
};

// The scene: it owns every object, the clock, the task scheduler and the engine's services.
// A frame is Step(dt), then drawing, then EndFrame():
//   Step:     clock advances; Input systems; pending Start; Update; task step; AfterTasks
//             systems; LateUpdate; Late systems
//   EndFrame: EndOfFrame tasks; EndOfFrame systems; deferred destruction; freeing stopped tasks
class Scene {
 public:
  Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Deferred to the end of the frame; references read as none from then on.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Immediate destruction, for tearing down screens outside a frame (never from a hook).
  void DestroyImmediate(GameObject& object);

  void Step(double dt);
  void EndFrame();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  WallClock& wallClock() { return wallClock_; }
  Random& random() { return random_; }
  TaskScheduler& tasks() { return tasks_; }

  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
  // Objects by path: "/A/B" from the root; "B" or "A/B" for the objects whose path ends so.
  GameObject* FindByPath(std::string_view path) const;
  std::vector<GameObject*> FindAllByPathSuffix(std::string_view suffix, bool activeOnly) const;

  // Services: one instance per type, owned by the scene, destroyed after every object.
  template <class T>
  T& AddService(std::unique_ptr<T> service) {
    T& ref = *service;
    services_[std::type_index(typeid(T))] = std::shared_ptr<void>(std::move(service));
    serviceOrder_.push_back(std::type_index(typeid(T)));
    return ref;
  }
  template <class T>
  T* GetService() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  // A service the caller knows the scene has: a missing one is a fault (one log line naming T,
  // then abort), where GetService's none would be dereferenced.
  template <class T>
  T& GetRequiredService() const {
    if (T* service = GetService<T>()) return *service;
    MissingService(typeid(T));
  }

  // Systems run at their phase in the order they were added, for the life of the scene.
  void AddSystem(FramePhase phase, std::function<void()> step);

  int objectCount() const { return objectCount_; }

 private:
  friend class GameObject;
  friend class Component;

  [[noreturn]] static void MissingService(const std::type_info& type);
  void RegisterComponent(Component& c);
  void AwakeIfNeeded(Component& c);
  void RefreshComponentState(Component& c);
  void QueueStart(Component& c);
  void RunPhase(FramePhase phase);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void CommitUpdateList();

  Time time_;
  WallClock wallClock_;
  Random random_;
  TaskScheduler tasks_{time_};

  std::vector<std::shared_ptr<GameObject>> roots_;
  std::vector<Component*> updateList_;
  std::vector<Component*> pendingUpdateList_;
  bool updateListHasHoles_ = false;
  std::vector<Component*> startQueue_;
  std::vector<std::weak_ptr<GameObject>> destroyQueue_;
  std::vector<std::weak_ptr<Component>> componentDestroyQueue_;
  // A deque, so a step that adds a system does not move the one running.
  std::deque<std::pair<FramePhase, std::function<void()>>> systems_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<std::type_index> serviceOrder_;
  int objectCount_ = 0;
  bool tearingDown_ = false;
};

}  // namespace engine
