/*
 * Looks the store up in the component's own scene on each call, bypassing Platform.
 */
#include "game/core/scene_store.h"

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"

namespace game {

engine::Prefs* SceneStore(const engine::Component& component) {
  return component.scene().GetService<engine::Prefs>();
}

}  // namespace game
