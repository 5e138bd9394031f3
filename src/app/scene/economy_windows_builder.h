#pragma once

#include <string>

#include "app/scene/scene_context.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace app {

class UiAssets;

// The wallet's gold display and the windows of the economy: the booster offers, the random
// present and the unlock-by-video window.
void BuildEconomyWindows(const SceneContext& context);

// One builder per window, each under the windows' canvas `root` (which carries the components).
void BuildGoldView(engine::Scene& scene, const UiAssets& assets);
void BuildRewardWindow(engine::Scene& scene, engine::GameObject& root, const UiAssets& assets);
void BuildRandomPresentWindow(engine::Scene& scene, engine::GameObject& root, const UiAssets& assets,
                              const std::string& assetDir);
void BuildUnlockWindow(engine::Scene& scene, engine::GameObject& root, const UiAssets& assets);

}  // namespace app
