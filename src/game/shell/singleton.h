#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "game/shell/type_name.h"

namespace game {

// What happens when a second T awakes while the first still lives.
enum class SingletonPolicy {
  // The first stays the instance; the later one removes its whole object and never runs
  // AfterAwake (the design's controllers, of which a scene has exactly one).
  KeepFirst,
  // The later one becomes the instance and the earlier one lives on unreached (a component a
  // scene that is being built replaces before the old one goes).
  Latest,
};

// Base of the components reached from anywhere, through T::Instance() where one must be there or
// T::TryInstance() where doing without is normal. T is the derived class. The instance is kept as
// an engine::Ref, so it reads as none once its object is destroyed. Start-up code goes in
// AfterAwake, not Awake.
template <class T, SingletonPolicy Policy = SingletonPolicy::KeepFirst>
class Singleton : public engine::Component {
 public:
  // The live instance; none (with an error line naming the type) when there is none.
  static T* Instance() {
    if (T* live = TryInstance()) return live;
    engine::Log::Error(FullTypeName(typeid(T)) + "  не найден!!!");
    return nullptr;
  }

  // The live instance, or none without a word: for callers that do without it.
  static T* TryInstance() { return instance_.get(); }

 protected:
  virtual void AfterAwake() {}

  void Awake() final {
    if (Policy == SingletonPolicy::KeepFirst && instance_) {
      // Deactivated first so that neither this duplicate nor its neighbours start or update in
      // the frame before the object goes.
      gameObject().SetActive(false);
      scene().Destroy(gameObject());
      return;
    }
    instance_ = engine::Ref<T>(static_cast<T*>(this));
    AfterAwake();
  }

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace game
