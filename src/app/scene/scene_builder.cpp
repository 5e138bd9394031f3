#include "app/scene/scene_builder.h"

#include "app/scene/audio_objects.h"
#include "app/scene/board_screen.h"
#include "app/scene/economy_windows.h"
#include "app/scene/first_screen.h"
#include "app/scene/message_layer.h"
#include "app/scene/outside_services.h"
#include "app/settings.h"
#include "engine/core/scene.h"
#include "game/shell/game_config.h"
#include "game/shell/job_worker.h"
#include "game/shell/store_notice.h"

namespace app {

void BuildScene(const SceneContext& context) {
  engine::Scene& scene = context.scene;
  auto& config = scene.CreateObject("GameConfig").AddComponent<game::GameConfig>();
  config.ApplySettings(context.settings.game());
  // App-wide hooks; the main controller raises its onEnterScene when the scene starts.
  scene.CreateObject("JobWorker").AddComponent<game::JobWorker>();
  // A store that cannot save is told to the player once, whatever screen is up.
  scene.CreateObject("StoreNotice").AddComponent<game::StoreNotice>();

  BuildAudio(context);
  BuildFirstScreen(context);
  BuildBoardScreen(context, scene.FindByPath("/FirstScreen"));
  BuildEconomyWindows(context);
  BuildMessageLayer(context);
  BuildOutsideServices(context);
}

}  // namespace app
