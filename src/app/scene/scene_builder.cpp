#include "app/scene/scene_builder.h"

#include "app/scene/audio_objects.h"
#include "app/scene/board_screen.h"
#include "app/scene/complete_windows.h"
#include "app/scene/economy_windows.h"
#include "app/scene/home_screen.h"
#include "app/scene/message_layer.h"
#include "app/scene/outside_services.h"
#include "app/scene/picture_sets.h"
#include "app/settings.h"
#include "engine/core/scene.h"
#include "game/library/game_controller.h"
#include "game/shell/game_config.h"
#include "game/shell/job_worker.h"

namespace app {

void BuildScene(const SceneContext& context) {
  engine::Scene& scene = context.scene;
  auto& config = scene.CreateObject("GameConfig").AddComponent<game::GameConfig>();
  config.ApplySettings(context.settings.game());
  // App-wide hooks; the main controller raises its onEnterScene when the scene starts.
  scene.CreateObject("JobWorker").AddComponent<game::JobWorker>();

  BuildAudio(context);
  BuildBoardScreen(context);
  // The game controller lives beside the board screen; the home screen and the completion windows
  // hand it their parts.
  game::GameController& controller = *game::GameController::instance.get();
  controller.levelsSpriteData = BuildPictureSets(context.assetDir);
  BuildHomeScreen(context, controller);
  BuildCompleteWindows(context, controller);
  BuildEconomyWindows(context);
  BuildMessageLayer(context);
  BuildOutsideServices(context);
}

}  // namespace app
