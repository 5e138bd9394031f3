#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/task/task.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// Base of the scene's main controller. When created it makes the persistent master object if
// there is none yet; when the scene starts it raises JobWorker's onEnterScene with sceneName.
// Both fields are read at creation and start: set them before the object is first active.
// Derived classes that override Awake or Start call these first.
class BaseController : public engine::Component {
 public:
  // Builds the master object (one holding a GameMaster) in the scene.
  std::function<engine::GameObject*(engine::Scene&)> gameMaster;
  std::string sceneName;

  // Saves the preference store every 5 seconds, for ever; nothing starts it by default.
  engine::Task SavePrefs();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game
