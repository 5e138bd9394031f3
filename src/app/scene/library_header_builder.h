#pragma once

#include "engine/core/game_object.h"

namespace engine {
class Scene;
}

namespace game {
class GameController;
}

namespace app {

class UiAssets;

// The library's header over its grid: the search field and the row of category chips, with the
// browser that filters the grid by them. `view` is the library's scroll view (LibraryTab), `grid`
// its content; the header lies over the grid's top, which starts below it.
//
// Names scripts rely on (docs/automation.md): "LibraryHeader", "LibrarySearch" (with "Text",
// "Placeholder", "ClearButton"), "CategoryRow" (the chips' scroll view) with "LibraryCategories/Category_" +
// key ("all", "level", then one per category), "DailyPicture" (with "Badge").
//
// Returns the header's height in canvas units.
float BuildLibraryHeader(engine::Scene& scene, const UiAssets& assets, engine::GameObject& view,
                         engine::GameObject& grid, game::GameController& controller);

}  // namespace app
