#pragma once

#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class LockedLevelWindow;
class MapWindow;
}  // namespace game

namespace app {

class UiAssets;

// The map window on `root` (a canvas): "MapWindow" over the map picture of assets/map/, one
// "LevelMapButton_<Level>" per level at its spot with "ActiveButton", "Name", "Blackout", "Lock"
// and "LockButton", and a "CloseButton". Closed at first; the map art is read at the first opening.
game::MapWindow& BuildMapWindow(engine::Scene& scene, engine::GameObject& root, const UiAssets& assets,
                                const std::string& assetDir);
// The locked-level notice "LockedLevelWindow" (in "LockedLevelWindowBackground") with its
// "DescriptionText", "FinishPictureButton" and "CloseButton".
game::LockedLevelWindow& BuildLockedLevelWindow(engine::Scene& scene, engine::GameObject& root,
                                                const UiAssets& assets);

}  // namespace app
