/*
 * Keeps the scene's object tree and drives the life of its components from Awake to OnDestroy.
 * Step runs one frame in a fixed order: input systems, queued Starts, Update, due tasks,
 * LateUpdate, with system phases in between. EndFrame then resumes end-of-frame tasks and empties
 * the destroy queues that Destroy fills. Components enter the update list only through a pending
 * list, and destroyed ones leave null slots until CommitUpdateList runs, so the list keeps its
 * size while Step walks it. The path lookups at the end search the same tree by name.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/fault.h"

namespace engine {

Scene::Scene() = default;

Scene::~Scene() {
  tearingDown_ = true;
  // Hooks first, while every object and service still exists; then the task frames; then memory.
  auto roots = roots_;
  // Walks a copy, since a hook that creates a root object would grow roots_ in the middle of the
  // loop.
  for (auto& root : roots) DestroyNow(*root);
  tasks_.Sweep();
  roots_.clear();
  updateList_.clear();
  pendingUpdateList_.clear();
  systems_.clear();
  // Reverse order lets a later service still use an earlier one while it is being destroyed.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_shared<GameObject>(*this, std::move(name));
  GameObject& ref = *object;
  ++objectCount_;
  if (parent) {
    object->parent_ = parent;
    // A new object's own flag is on, so its state in the hierarchy is simply its parent's.
    object->activeInHierarchy_ = parent->activeInHierarchy_;
    object->layer_ = parent->layer_;
    parent->children_.push_back(std::move(object));
  } else {
    roots_.push_back(std::move(object));
  }
  return ref;
}

void Scene::AwakeIfNeeded(Component& c) {
  if (c.awoken_ || c.destroyed_) return;
  // Set before the hook, so a nested call from Awake neither registers the component nor wakes it
  // a second time.
  c.awoken_ = true;
  RegisterComponent(c);
  c.Awake();
}

// Compares the current state with wasActive_ and runs a hook only on a change, so repeated calls
// are harmless. Requiring awoken_ keeps OnEnable from running ahead of Awake.
void Scene::RefreshComponentState(Component& c) {
  bool now = c.isActiveAndEnabled() && c.awoken_;
  if (now && !c.wasActive_) {
    // Recorded before OnEnable, so a refresh made from inside the hook does not see the same
    // change again.
    c.wasActive_ = true;
    c.OnEnable();
    if (!c.started_ && !c.startQueued_) QueueStart(c);
  } else if (!now && c.wasActive_) {
    c.wasActive_ = false;
    c.OnDisable();
  }
}

void Scene::RegisterComponent(Component& c) {
  if (!c.wantsUpdate_) return;
  pendingUpdateList_.push_back(&c);
}

void Scene::QueueStart(Component& c) {
  c.startQueued_ = true;
  startQueue_.push_back(&c);
}

void Scene::CommitUpdateList() {
  // Closes the holes and renumbers what moved: [A, null, C] becomes [A, C] and C's index drops
  // from 2 to 1. This must not run during a walk of the list, which relies on stable positions.
  if (updateListHasHoles_) {
    updateList_.erase(std::remove(updateList_.begin(), updateList_.end(), nullptr), updateList_.end());
    for (size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateIndex_ = static_cast<long>(i);
    updateListHasHoles_ = false;
  }
  for (Component* c : pendingUpdateList_) {
    if (c->destroyed_) continue;
    c->updateIndex_ = static_cast<long>(updateList_.size());
    updateList_.push_back(c);
  }
  pendingUpdateList_.clear();
}

void Scene::AddSystem(FramePhase phase, std::function<void()> step) {
  systems_.emplace_back(phase, std::move(step));
}

// Steps of the same phase run in the order they were added.
void Scene::RunPhase(FramePhase phase) {
  for (size_t i = 0; i < systems_.size(); ++i)
    if (systems_[i].first == phase) systems_[i].second();
}

void Scene::Step(double dt) {
  time_.Advance(dt);
  RunPhase(FramePhase::Input);

  // Start runs before the first Update; components that Start enables or creates wait for the next frame.
  std::vector<Component*> starting;
  // Taking the queue out first sends whatever a Start hook enables into the emptied startQueue_,
  // which is read next frame.
  starting.swap(startQueue_);
  for (Component* c : starting) {
    c->startQueued_ = false;
    if (c->destroyed_ || c->started_) continue;
    if (!c->isActiveAndEnabled()) continue;  // queued again when it is next enabled
    c->started_ = true;
    c->Start();
  }

  CommitUpdateList();
  // Components added during the walk join it at the next frame; removed ones leave holes.
  const size_t count = updateList_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = updateList_[i];
    // The slot is null if an earlier Update destroyed the component; one that is disabled or not
    // yet started keeps its slot but is skipped.
    if (c && c->started_ && c->wasActive_) c->Update();
  }

  tasks_.ResumeDue();
  RunPhase(FramePhase::AfterTasks);

  for (size_t i = 0; i < count; ++i) {
    Component* c = updateList_[i];
    if (c && c->started_ && c->wasActive_) c->LateUpdate();
  }
  RunPhase(FramePhase::Late);
}

void Scene::EndFrame() {
  tasks_.ResumeEndOfFrame();
  RunPhase(FramePhase::EndOfFrame);

  // Destruction queued while destroying (by OnDestroy hooks) is handled in the same pass.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // The queue is moved out because hooks may append to it during the walk; the outer loop picks
    // those entries up.
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& weak : objects)
      if (auto o = weak.lock(); o && !o->destroyed_) DestroyNow(*o);
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    // Objects go first, so a component that died with its object fails the lock or the destroyed_
    // test here and its hooks do not run twice.
    for (auto& weak : components)
      if (auto c = weak.lock(); c && !c->destroyed_) DestroyComponentNow(*c);
  }
  tasks_.Sweep();
  CommitUpdateList();
}

void Scene::Destroy(GameObject& object) {
  if (object.pendingDestroy_ || object.destroyed_) return;
  object.pendingDestroy_ = true;
  destroyQueue_.push_back(object.weak_from_this());
}

void Scene::Destroy(Component& component) {
  if (component.destroyed_) return;
  // Components have no pending flag, so one may be queued twice; EndFrame skips the second entry.
  componentDestroyQueue_.push_back(component.weak_from_this());
}

void Scene::DestroyImmediate(GameObject& object) {
  if (object.destroyed_) return;
  DestroyNow(object);
  tasks_.Sweep();
}

// Hook order is OnDisable, then the hosted tasks stop, then OnDestroy, which is skipped if Awake
// never ran. destroyed_ is set only afterwards, so a Ref to the component still resolves inside
// its hooks.
void Scene::DestroyComponentNow(Component& c) {
  if (c.wasActive_) {
    c.wasActive_ = false;
    c.OnDisable();
  }
  tasks_.StopHost(c);
  if (c.awoken_) c.OnDestroy();
  c.destroyed_ = true;
  if (c.updateIndex_ >= 0) {
    // The slot is emptied rather than erased, because Step may be walking the list and other
    // components store their positions in it.
    updateList_[static_cast<size_t>(c.updateIndex_)] = nullptr;
    c.updateIndex_ = -1;
    updateListHasHoles_ = true;
  }
  startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), &c), startQueue_.end());
  pendingUpdateList_.erase(std::remove(pendingUpdateList_.begin(), pendingUpdateList_.end(), &c),
                           pendingUpdateList_.end());
  // This may drop the owner's last reference to the component, so it comes last and the caller
  // must hold its own shared_ptr.
  if (GameObject* owner = c.owner_; owner && !owner->destroyed_) {
    auto& list = owner->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; }), list.end());
  }
}

void Scene::DestroyNow(GameObject& object) {
  // Erasing the object from its parent's list below would otherwise free it while this function
  // still uses it.
  std::shared_ptr<GameObject> keepAlive = object.shared_from_this();
  object.pendingDestroy_ = true;
  // Children go before the object's own components. Both lists are copied because each nested call
  // erases its entry from the original.
  auto children = object.children_;
  for (auto& child : children) DestroyNow(*child);
  auto components = object.components_;
  for (auto& c : components)
    if (!c->destroyed_) DestroyComponentNow(*c);
  object.destroyed_ = true;
  object.activeInHierarchy_ = false;
  --objectCount_;
  // During teardown the lists stay as they are, and the memory goes when the destructor clears
  // roots_.
  if (tearingDown_) return;
  auto& list = object.parent_ ? object.parent_->children_ : roots_;
  list.erase(std::remove(list.begin(), list.end(), keepAlive), list.end());
}

void Scene::MissingService(const std::type_info& type) {
  Fault("the scene has no " + ReadableTypeName(type) + ", which the caller required");
}

GameObject* Scene::FindByPath(std::string_view path) const {
  if (path.empty()) return nullptr;
  if (path.front() != '/') {
    // A relative path must be unambiguous: it matches anywhere in the tree, inactive objects
    // included, and two matches give null just as none does.
    auto all = FindAllByPathSuffix(path, false);
    return all.size() == 1 ? all.front() : nullptr;
  }
  path.remove_prefix(1);
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& root : roots_) {
    if (root->destroyed_ || root->name() != first) continue;
    if (slash == std::string_view::npos) return root.get();
    // Direct children, one name per step.
    GameObject* current = root.get();
    // For "/Root/A/B" rest starts as "A/B" and loses one name per turn. With "/Root/" it is empty
    // at once, so the root itself is returned.
    std::string_view rest = path.substr(slash + 1);
    while (current && !rest.empty()) {
      auto next = rest.find('/');
      std::string_view name = rest.substr(0, next);
      GameObject* found = nullptr;
      for (auto& child : current->children())
        if (!child->destroyed_ && child->name() == name) {
          found = child.get();
          break;
        }
      // The first child of that name is taken without trying its namesakes; if the path breaks off
      // below it, the search moves on to the next root with a matching name.
      current = found;
      rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
    }
    if (current) return current;
  }
  return nullptr;
}

namespace {

// Empty parts are dropped, so "/A//B/" gives A and B. The views point into the caller's text and
// must not outlive it.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    auto slash = path.find('/');
    if (slash != 0) parts.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

void CollectSuffixMatches(GameObject& o, const std::vector<std::string_view>& parts, bool activeOnly,
                          std::vector<GameObject*>& out) {
  if (o.IsDestroyed()) return;
  // Cuts off the whole subtree, since nothing below an inactive object can be active in the
  // hierarchy.
  if (activeOnly && !o.activeInHierarchy()) return;
  if (o.name() == parts.back()) {
    GameObject* p = &o;
    bool match = true;
    // Compares from the last part upwards through the parents: for "Panel/Button" the object must
    // be named Button and its parent Panel. Running out of parents first is a mismatch.
    for (size_t i = parts.size(); i-- > 0;) {
      if (!p || p->name() != parts[i]) {
        match = false;
        break;
      }
      p = p->parent();
    }
    if (match) out.push_back(&o);
  }
  for (auto& child : o.children()) CollectSuffixMatches(*child, parts, activeOnly, out);
}

}  // namespace

std::vector<GameObject*> Scene::FindAllByPathSuffix(std::string_view suffix, bool activeOnly) const {
  std::vector<GameObject*> out;
  auto parts = SplitPath(suffix);
  // CollectSuffixMatches reads parts.back(), so an empty suffix or one made only of slashes has to
  // stop here.
  if (parts.empty()) return out;
  for (auto& root : roots_) CollectSuffixMatches(*root, parts, activeOnly, out);
  return out;
}

}  // namespace engine
