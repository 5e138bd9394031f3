#pragma once

#include <string>

#include "app/scene/scene_context.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

namespace app {

class UiAssets;

// The create tab's list view: the grid "CreateGrid", whose first cell "CreateButton" (a large "+")
// starts a new picture, followed by one cell per picture made so far, named after the picture.
// It stands in for the home screen's create tab until that screen exists; "CreateTab" is its root.
struct CreateTab {
  engine::GameObject* root = nullptr;
  engine::RectTransform* grid = nullptr;
  engine::Button* createButton = nullptr;
  engine::Button* backButton = nullptr;
};
CreateTab BuildCreateTab(const SceneContext& context, const UiAssets& assets);

// A made picture's cell: its gray image while untouched, its progress image while in progress,
// its colour image once finished; a tap opens it on the board under its own name, the name its
// first painting (right after Apply) used, so status, progress and thumbnail carry over.
void AddCreationCell(engine::Scene& scene, const UiAssets& assets, engine::GameObject& grid,
                     const std::string& dataFolder, const std::string& pictureName);

}  // namespace app
