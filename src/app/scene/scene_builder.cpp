#include "app/scene/scene_builder.h"

#include "app/scene/first_screen.h"
#include "app/scene/message_layer.h"
#include "app/scene/outside_services.h"
#include "app/settings.h"
#include "engine/core/scene.h"
#include "game/shell/game_config.h"

namespace app {

void BuildScene(const SceneContext& context) {
  engine::Scene& scene = context.scene;
  auto& config = scene.CreateObject("GameConfig").AddComponent<game::GameConfig>();
  config.ApplySettings(context.settings.game());

  BuildFirstScreen(context);
  BuildMessageLayer(context);
  BuildOutsideServices(context);
}

}  // namespace app
