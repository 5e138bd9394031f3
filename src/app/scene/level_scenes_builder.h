#pragma once

#include <vector>

#include "app/scene/scene_context.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {
class Level;
}

namespace app {

// Render layer of the map view: the level scenes, drawn by the map camera only.
inline constexpr int MAP_LAYER = 7;

// The six level scenes from assets/levels/<Level>/scene.json, in LevelKey order, as hidden
// children "Level_<Level>" of `parent`: a backdrop, the elements "1".."n" and the extra parts,
// each a sprite at its place and drawing order. Their art is read when a scene is first shown. A
// level whose description is missing or unreadable gets an empty scene (one log line).
std::vector<engine::Ref<game::Level>> BuildLevelScenes(const SceneContext& context,
                                                       engine::GameObject& parent);

}  // namespace app
