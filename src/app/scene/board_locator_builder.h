#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class Board;
}

namespace app {

class UiAssets;

// The arrows toward the last cells of the selected number, over the board's part of the column:
// "Locator" with "LocatorArrow_0" .. "LocatorArrow_7" (inactive until needed), each an "Icon" and
// a "Count"; and the RemainingLocator that places them and pulses the last numbers' buttons.
void BuildRemainingLocator(engine::Scene& scene, const UiAssets& assets, engine::GameObject& column,
                           game::Board& board);

}  // namespace app
