#pragma once

#include <memory>
#include <typeinfo>

namespace engine {

// Dereferencing a handle that reads as none is a fault in the caller: it logs one line naming the
// target's type and aborts, where a plain pointer would go on with undefined behaviour.
[[noreturn]] void DereferencedNoneRef(const std::type_info& target);

// A weak handle to a scene object or component. It reads as none once its target is destroyed,
// so anything held past one frame is held through a Ref.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) ptr_ = std::static_pointer_cast<T>(target->SharedSelf());
  }
  // (Not through Ref(T*): its test for none would tell the optimiser that `target` might be.)
  Ref(T& target) : ptr_(std::static_pointer_cast<T>(target.SharedSelf())) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : ptr_(other.weak()) {}

  T* get() const {
    T* p = ptr_.lock().get();
    return p && !p->IsDestroyed() ? p : nullptr;
  }
  // The target itself: only where it is known to be there (test with get() or bool otherwise).
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* p = get();
    if (!p) DereferencedNoneRef(typeid(T));
    return *p;
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

  void reset() { ptr_.reset(); }
  const std::weak_ptr<T>& weak() const { return ptr_; }

 private:
  std::weak_ptr<T> ptr_;
};

}  // namespace engine
