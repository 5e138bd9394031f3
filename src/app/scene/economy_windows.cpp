#include "app/scene/economy_windows.h"

#include "app/scene/ui_assets.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

namespace app {
namespace {

// Over the screens; the gold display (110) shows above the windows' dimming, dialogs (150) and
// toasts (200) above both.
constexpr int WINDOWS_SORTING_ORDER = 100;

}  // namespace

void BuildEconomyWindows(const SceneContext& context) {
  engine::Scene& scene = context.scene;
  UiAssets assets(context.assetDir, context.scene);
  engine::GameObject& root = scene.CreateObject("EconomyWindows");
  root.AddComponent<engine::Canvas>().sortingOrder = WINDOWS_SORTING_ORDER;
  BuildRewardWindow(scene, root, assets);
  BuildRandomPresentWindow(scene, root, assets, context.assetDir);
  BuildUnlockWindow(scene, root, assets);
  BuildGoldView(scene, assets);
}

}  // namespace app
