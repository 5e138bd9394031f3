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

// The time-lapse of the completion window: "ReplayArt" beside the board (hidden until a replay),
// the full-screen "ReplaySkip" on `canvasRoot` (active while a replay plays; a tap skips to the
// end), and the ReplayController ("/BoardControllers/Replay") that the window's Watch and Export
// buttons and the game controller's sharing call.
void BuildReplay(engine::Scene& scene, engine::GameObject& canvasRoot, game::GameController& controller,
                 engine::Button& watch, engine::Button& exportButton, const std::string& dataDir);

}  // namespace app
