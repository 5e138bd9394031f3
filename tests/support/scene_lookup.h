#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace test_support {

// What a test reads of the scene, found or the test fails: each lookup returns a reference, and a
// missing object, component or service throws this, which GoogleTest reports as the failure of
// the running test (naming what was missing) instead of a crash through a null pointer.
class MissingInScene : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowMissing(const std::string& what, const std::type_info& type);

// The object at a path as scripts name it from the root ("/BoardScreen/BackButton").
engine::GameObject& ObjectAt(const engine::Scene& scene, std::string_view path);

template <class T>
T& ComponentOf(const engine::GameObject& object) {
  if (T* component = object.GetComponent<T>()) return *component;
  ThrowMissing(object.Path() + " has no component", typeid(T));
}

// The first T on the object or below it, as GameObject::GetComponentInChildren finds it.
template <class T>
T& ComponentInChildrenOf(const engine::GameObject& object, bool includeInactive = false) {
  if (T* component = object.GetComponentInChildren<T>(includeInactive)) return *component;
  ThrowMissing(object.Path() + " has nothing below it of type", typeid(T));
}

template <class T>
T& ComponentAt(const engine::Scene& scene, std::string_view path) {
  return ComponentOf<T>(ObjectAt(scene, path));
}

template <class T>
T& ServiceOf(const engine::Scene& scene) {
  if (T* service = scene.GetService<T>()) return *service;
  ThrowMissing("the scene has no service", typeid(T));
}

// The live instance of a singleton component (T::Instance(), which also logs when there is none).
template <class T>
T& InstanceOf() {
  if (T* live = T::Instance()) return *live;
  ThrowMissing("there is no live instance of", typeid(T));
}

}  // namespace test_support
