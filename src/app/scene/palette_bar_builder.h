#pragma once

#include "engine/math/vec.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class AnimationController;
class BottomButtons;
class ProgressImageSlider;
class ProgressSlider;
}  // namespace game

namespace app {

struct SceneContext;
class UiAssets;

// The palette bar under the board, ready for the board to load: the paged scroll view, the cell and
// number button templates, the selection frame, and the layer that finished cells fly in.
struct PaletteBar {
  // "BottomButtons": a strip along the bottom of the parent; its scroll view is sized at each load.
  game::BottomButtons* bottomButtons = nullptr;
  // "PaletteFlight": covers the parent and draws above the bar.
  game::AnimationController* animation = nullptr;
};

// Builds the bar as the last children of `parent`, an object inside a canvas whose rectangle is
// the screen (the flight targets sit above its top edge).
PaletteBar BuildPaletteBar(const SceneContext& context, const UiAssets& assets, engine::GameObject& parent);

// A progress bar with its texts, as the board screen and the home screen show them.
struct ProgressBar {
  // The object that shows and hides (the controller's `slider`); placed by the caller.
  engine::GameObject* bar = nullptr;
};

// The picture's bar, "ProgressImageSlider": painted tiles at its left end, all tiles at its right.
// `size` is the whole bar with its two counts, in canvas units. The controller sits on an
// always-active holder next to the bar.
struct PictureProgressBar : ProgressBar {
  game::ProgressImageSlider* controller = nullptr;
};
PictureProgressBar BuildProgressImageSlider(engine::Scene& scene, const UiAssets& assets,
                                            engine::GameObject& parent, engine::Vec2 size);

// The map level's bar of the home screen, "ProgressSlider": "Done 3 / Left 7" above the track.
struct LevelProgressBar : ProgressBar {
  game::ProgressSlider* controller = nullptr;
};
LevelProgressBar BuildProgressSlider(engine::Scene& scene, const UiAssets& assets, engine::GameObject& parent,
                                     engine::Vec2 size);

}  // namespace app
