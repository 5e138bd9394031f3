/*
 * Creates the canvas "EconomyWindows" and builds the reward, random present and unlock windows
 * under it, then the gold display, which is not given this canvas and so does not share its
 * sorting order.
 */
#include "app/scene/economy_windows_builder.h"

#include "app/scene/canvas_layers.h"
#include "app/scene/ui_assets.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

namespace app {

void BuildEconomyWindows(const SceneContext& context) {
  engine::Scene& scene = context.scene;
  UiAssets assets(context.assetDir, context.scene);
  engine::GameObject& root = scene.CreateObject("EconomyWindows");
  root.AddComponent<engine::Canvas>().sortingOrder = canvas_layers::ECONOMY_WINDOWS;
  BuildRewardWindow(scene, root, assets);
  BuildRandomPresentWindow(scene, root, assets, context.assetDir);
  BuildUnlockWindow(scene, root, assets);
  BuildGoldView(scene, assets);
}

}  // namespace app
