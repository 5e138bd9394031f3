#pragma once

#include "app/scene/scene_context.h"

namespace engine {
class GameObject;
}
namespace game {
class CreateManager;
}

namespace app {

class UiAssets;

// The edit view of a new picture. Names scripts rely on: "CreateScreen", "Frame" (the square
// frame; drags on it pan the photo), "Photo" (the photo inside it), "Preview" (the gray preview),
// "ZoomInButton", "ZoomOutButton", "GridSlider" (coarse at the left, fine at the right),
// "ApplyButton", "BackButton". Hidden until a photo is picked.
game::CreateManager& BuildCreateScreen(const SceneContext& context, const UiAssets& assets);

// The slider's range: the grid is the frame's side divided by (minimum + maximum - value), from
// 200 / 10 = 20 cells a side at the coarse end to 200 / 2 = 100 at the fine end.
inline constexpr float GRID_SLIDER_MIN = 2;
inline constexpr float GRID_SLIDER_MAX = 10;

}  // namespace app
