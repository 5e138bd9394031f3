/*
 * Sets up what a scene needs from its main controller: the master object, the enter-scene event
 * and an optional periodic save.
 */
#include "game/shell/base_controller.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "game/core/scene_store.h"
#include "game/shell/game_master.h"
#include "game/shell/job_worker.h"

namespace game {

void BaseController::Awake() {
  // An existing master is kept, and an unset factory simply builds none.
  if (!GameMaster::TryInstance() && gameMaster) gameMaster(scene());
}

void BaseController::Start() {
  JobWorker* worker = JobWorker::TryInstance();
  if (worker && !worker->onEnterScene.empty()) worker->RaiseEnterScene(sceneName);
}

engine::Task BaseController::SavePrefs() {
  for (;;) {
    // The wait comes first, so nothing is saved until 5 seconds after the task begins.
    co_await engine::Seconds(5);
    if (engine::Prefs* prefs = SceneStore(*this)) {
      prefs->Save();
    } else {
      engine::Log::Error("BaseController: the scene has no preference store to save");
    }
  }
}

}  // namespace game
