#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace engine {

// A list of callbacks raised by a control (a button's onClick, a scroll view's onValueChanged).
// A listener added with an owner component is dropped once that component is destroyed, so a
// callback never runs into a dead screen. Listeners added or removed while the event is raised take
// effect from the next raise.
template <class... Args>
class UiEvent {
 public:
  using Id = std::uint64_t;

  Id AddListener(std::function<void(Args...)> fn) { return Add(std::move(fn), {}, false); }
  Id AddListener(Component& owner, std::function<void(Args...)> fn) {
    return Add(std::move(fn), owner.weak_from_this(), true);
  }
  void RemoveListener(Id id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) {
    auto snapshot = listeners_;
    for (auto& l : snapshot) {
      if (l.owned) {
        auto owner = l.owner.lock();
        if (!owner || owner->IsDestroyed()) {
          RemoveListener(l.id);
          continue;
        }
      }
      l.fn(args...);
    }
  }

 private:
  struct Listener {
    Id id;
    std::function<void(Args...)> fn;
    std::weak_ptr<Component> owner;
    bool owned;
  };
  Id Add(std::function<void(Args...)> fn, std::weak_ptr<Component> owner, bool owned) {
    listeners_.push_back({++nextId_, std::move(fn), std::move(owner), owned});
    return nextId_;
  }

  std::vector<Listener> listeners_;
  Id nextId_ = 0;
};

}  // namespace engine
