#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

// A named node of the scene. It owns its components and its children; the scene owns the roots.
// Create objects through Scene::CreateObject and remove them through Scene::Destroy.
class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  Scene& scene() const { return scene_; }
  // Render layer (0..31): a camera draws the objects whose layer is in its culling mask.
  // New children take their parent's layer.
  int layer() const { return layer_; }
  void SetLayer(int layer, bool includeChildren = true);
  // Whether a camera with this culling mask sees the object; a layer outside 0..31 is in no mask.
  bool InLayerMask(std::uint32_t mask) const {
    return layer_ >= 0 && layer_ < 32 && ((mask >> layer_) & 1u) != 0;
  }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Own flag, and whether this object and every ancestor are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation runs Awake (first time), OnEnable and queues Start; deactivation runs OnDisable
  // and stops, for good, every task hosted by components of this object and its descendants.
  void SetActive(bool active);

  bool IsDestroyed() const { return destroyed_; }
  bool IsPendingDestroy() const { return pendingDestroy_; }

  GameObject* parent() const { return parent_; }
  // Moves this object under `parent` (none: the scene root). With keepWorldPosition the object
  // stays where it is in the world; otherwise its local values are kept.
  void SetParent(GameObject* parent, bool keepWorldPosition);
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // The first descendant (breadth first) whose name or `/`-separated path matches.
  GameObject* FindChild(std::string_view nameOrPath) const;
  // Full path from the root: "/Root/Child/Grandchild".
  std::string Path() const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = CastComponent<T>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  // The component of type T that the caller knows is there (one it added itself): a missing one
  // is a fault that logs the object and the type and aborts, where GetComponent's none would be
  // dereferenced.
  template <class T>
  T& GetRequiredComponent() const {
    if (T* t = GetComponent<T>()) return *t;
    MissingComponent(typeid(T));
  }
  // A final class is matched by its exact type, which costs a fraction of a failing dynamic_cast:
  // thousands of pooled tiles look for their group above them when they are switched on.
  template <class T>
  static T* CastComponent(Component* c) {
    if constexpr (std::is_final_v<T>)
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
      return dynamic_cast<T*>(c);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = CastComponent<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    for (auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  std::shared_ptr<GameObject> SharedSelf() { return shared_from_this(); }

 private:
  friend class Scene;
  void AttachComponent(std::shared_ptr<Component> component);
  [[noreturn]] void MissingComponent(const std::type_info& type) const;
  void RefreshActiveInHierarchy(bool parentActive);
  void RefreshComponents(const std::shared_ptr<Component>* components, std::size_t count, bool now);
  void SetParentInternal(GameObject* parent);

  Scene& scene_;
  std::string name_;
  Transform transform_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool pendingDestroy_ = false;
  GameObject* parent_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace engine
