#pragma once

#include <string>

namespace engine {
class Button;
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class GameController;
}

namespace app {

class UiAssets;

// The fixed first cell of the home screen's create grid, "CreateButton": a card with a large "+"
// sized as the thumbnails beside it are, whose press starts a new picture from a photo.
engine::Button& BuildCreateButton(engine::Scene& scene, const UiAssets& assets, engine::GameObject& grid);

// A made picture's cell in the create grid: a library thumbnail of its own name (gray while
// untouched, its progress while in progress, in colour with the tick once finished). It opens the
// picture under that same bare name, the name Apply gave its first painting, so status, progress
// and thumbnail carry over. A picture whose files are gone is left out, with one log line.
void AddCreationItem(game::GameController& controller, engine::GameObject& grid,
                     const std::string& pictureName);

}  // namespace app
