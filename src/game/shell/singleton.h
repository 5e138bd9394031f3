#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "game/shell/type_name.h"

namespace game {

// Base of the controllers reached from anywhere through T::Instance(). T is the derived class.
// The first T to awake is the instance; a later one, while the first lives, removes its whole
// object and never runs AfterAwake. Start-up code goes in AfterAwake, not Awake.
template <class T>
class Singleton : public engine::Component {
 public:
  // The live instance; none (with an error line naming the type) when there is none.
  static T* Instance() {
    if (T* live = instance.get()) return live;
    engine::Log::Error(FullTypeName(typeid(T)) + "  не найден!!!");
    return nullptr;
  }

  // Reads as none once the instance's object is destroyed.
  static inline engine::Ref<T> instance;

 protected:
  virtual void AfterAwake() {}

  void Awake() final {
    if (instance) {
      // Deactivated first so that neither this duplicate nor its neighbours start or update in
      // the frame before the object goes.
      gameObject().SetActive(false);
      scene().Destroy(gameObject());
      return;
    }
    instance = engine::Ref<T>(static_cast<T*>(this));
    AfterAwake();
  }
};

}  // namespace game
