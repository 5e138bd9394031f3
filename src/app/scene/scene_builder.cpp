#include "app/scene/scene_builder.h"

#include "app/scene/audio_builder.h"
#include "app/scene/board_screen_builder.h"
#include "app/scene/cheat_panel_builder.h"
#include "app/scene/complete_windows_builder.h"
#include "app/scene/create_builder.h"
#include "app/scene/debug_console_builder.h"
#include "app/scene/economy_windows_builder.h"
#include "app/scene/focus_layer_builder.h"
#include "app/scene/home_screen_builder.h"
#include "app/scene/home_windows_builder.h"
#include "app/scene/language_builder.h"
#include "app/scene/map_view_builder.h"
#include "app/scene/message_layer_builder.h"
#include "app/scene/outside_services_builder.h"
#include "app/scene/picture_sets_builder.h"
#include "app/scene/screen_fader_builder.h"
#include "app/settings.h"
#include "engine/core/scene.h"
#include "game/board/picture_versions.h"
#include "game/core/picture_name.h"
#include "game/dialogs/store_notice.h"
#include "game/library/game_controller.h"
#include "game/library/picture_flow_service.h"
#include "game/shell/game_config.h"
#include "game/shell/job_worker.h"

namespace app {

void BuildScene(const SceneContext& context) {
  engine::Scene& scene = context.scene;
  // First: every label built from here on speaks the scene's language.
  BuildLanguage(context);
  auto& config = scene.CreateObject("GameConfig").AddComponent<game::GameConfig>();
  config.ApplySettings(context.settings.game());
  // App-wide hooks; the main controller raises its onEnterScene when the scene starts.
  scene.CreateObject("JobWorker").AddComponent<game::JobWorker>();
  // A store that cannot save is told to the player once, whatever screen is up.
  scene.CreateObject("StoreNotice").AddComponent<game::StoreNotice>();

  BuildAudio(context);
  BuildMapView(context);
  BuildBoardScreen(context);
  // The game controller lives beside the board screen; the home screen and the completion windows
  // hand it their parts.
  game::GameController& controller = *game::GameController::Instance();
  // Where the board sends a finished picture and its back key.
  game::ProvidePictureFlow(scene);
  controller.levelsSpriteData = BuildPictureSets(context.assetDir);
  // The board resets progress saved on an older drawing of a redrawn picture.
  game::PictureVersions& versions = game::PictureVersions::Of(scene);
  for (const game::LevelSpritesData& set : controller.levelsSpriteData)
    for (std::size_t i = 0; i < set.versions.size(); ++i)
      if (set.versions[i] != 1)
        versions.Set(game::PictureName::Library(game::LevelKeyName(set.LevelKey), std::to_string(i + 1)),
                     set.versions[i]);
  BuildHomeScreen(context, controller);
  BuildCompleteWindows(context, controller);
  BuildCreate(context, controller);
  BuildEconomyWindows(context);
  BuildRateWindow(context);
  BuildDailyWindow(context);
  BuildSettingsPanel(context);
  BuildSettingsButton(context, *scene.FindByPath("/HomeScreen/SettingsCorner"));
  BuildMessageLayer(context);
  BuildOutsideServices(context);
  BuildCheatPanel(context);
  BuildDebugConsole(context);
  BuildScreenFader(context);
  BuildFocusLayer(context);
}

}  // namespace app
