/*
 * Keeps the object tree and spreads active state through it. An object sits in its parent's child
 * list, or in the scene's root list when it has no parent; these lists hold it by shared pointer,
 * while the link to the parent is a plain pointer. Whether an object is active in the hierarchy is
 * cached: switching or moving it recomputes the value and, only when that changes, refreshes its
 * components through the scene and then goes on to its children.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "engine/core/fault.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::AttachComponent(std::shared_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  // On an inactive object both calls wait for RefreshComponents, which makes them once the object
  // becomes active.
  if (activeInHierarchy_ && !destroyed_) {
    scene_.AwakeIfNeeded(c);
    scene_.RefreshComponentState(c);
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // An unchanged state ends the walk: below an object that is itself switched off, a change
  // further up alters nothing.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Hooks may add components or children: walk copies. A pooled tile switched on is one of
  // thousands in a load, so its few components are copied without a heap allocation.
  constexpr std::size_t INLINE_COMPONENTS = 8;
  if (components_.size() <= INLINE_COMPONENTS) {
    std::array<std::shared_ptr<Component>, INLINE_COMPONENTS> components;
    std::copy(components_.begin(), components_.end(), components.begin());
    RefreshComponents(components.data(), components_.size(), now);
  } else {
    auto components = components_;
    RefreshComponents(components.data(), components.size(), now);
  }
  if (children_.empty()) return;
  auto children = children_;
  // A hook may have moved a child away or switched this object again, so the parent is checked and
  // the flag read afresh for each child.
  for (auto& child : children)
    if (child->parent_ == this) child->RefreshActiveInHierarchy(activeInHierarchy_);
}

void GameObject::RefreshComponents(const std::shared_ptr<Component>* components, std::size_t count,
                                   bool now) {
  for (std::size_t i = 0; i < count; ++i) {
    Component& c = *components[i];
    if (c.IsDestroyed()) continue;
    // Waking comes before the refresh, so that Awake runs ahead of OnEnable.
    if (now) scene_.AwakeIfNeeded(c);
    scene_.RefreshComponentState(c);
    if (!now) scene_.tasks().StopHost(c);
  }
}

void GameObject::SetParentInternal(GameObject* parent) {
  // Keeps the object alive while it is in neither list.
  std::shared_ptr<GameObject> self = shared_from_this();
  auto& from = parent_ ? parent_->children_ : scene_.roots_;
  // An object is listed once; searching from the back makes moving the last child O(1), which is
  // what pools moving thousands of objects in and out rely on.
  auto at = std::find(from.rbegin(), from.rend(), self);
  // A reverse iterator's base lies one past its element, hence the extra step: for the last child,
  // at.base() is end(), and the next one's base is the child itself.
  if (at != from.rend()) from.erase(std::next(at).base());
  parent_ = parent;
  (parent ? parent->children_ : scene_.roots_).push_back(self);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // never under itself
  // Read before the move, since the same local values would mean another place under the new
  // parent.
  Vec3 worldPosition = transform_.position();
  float worldRotation = transform_.rotation();
  SetParentInternal(parent);
  transform_.MarkDirty();
  if (keepWorldPosition) {
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
  }
  RefreshActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

void GameObject::SetLayer(int layer, bool includeChildren) {
  layer_ = layer;
  if (includeChildren)
    for (auto& child : children_) child->SetLayer(layer, true);
}

void GameObject::MissingComponent(const std::type_info& type) const {
  Fault(Path() + " has no " + ReadableTypeName(type) + ", which the caller required");
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

int GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_.roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_.roots_;
  int current = siblingIndex();
  if (current < 0) return;
  auto self = list[static_cast<size_t>(current)];
  list.erase(list.begin() + current);
  // The index counts places after the removal: moving A to 1 in A, B, C gives B, A, C. An index
  // out of range goes to the nearest end.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
  const auto& list = parent_ ? parent_->children_ : scene_.roots_;
  // This is one past the end once the object is taken out, and the clamp brings it back to the
  // last place.
  SetSiblingIndex(static_cast<int>(list.size()));
}

// A path is resolved one name at a time: "a/b" takes the first a found, then looks for b at any
// depth below it, without trying another a. For a plain name, direct children win over deeper
// ones.
GameObject* GameObject::FindChild(std::string_view nameOrPath) const {
  auto slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    GameObject* first = FindChild(nameOrPath.substr(0, slash));
    return first ? first->FindChild(nameOrPath.substr(slash + 1)) : nullptr;
  }
  for (auto& child : children_)
    if (child->name_ == nameOrPath && !child->destroyed_) return child.get();
  for (auto& child : children_)
    if (auto* found = child->FindChild(nameOrPath)) return found;
  return nullptr;
}

std::string GameObject::Path() const {
  std::string path = "/" + name_;
  for (GameObject* p = parent_; p; p = p->parent_) path = "/" + p->name_ + path;
  return path;
}

}  // namespace engine
