#pragma once

#include <memory>

namespace engine {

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
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : ptr_(other.weak()) {}

  T* get() const {
    T* p = ptr_.lock().get();
    return p && !p->IsDestroyed() ? p : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

  void reset() { ptr_.reset(); }
  const std::weak_ptr<T>& weak() const { return ptr_; }

 private:
  std::weak_ptr<T> ptr_;
};

}  // namespace engine
