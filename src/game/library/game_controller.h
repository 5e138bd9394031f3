#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class Board;

// The flow between the home screen and the board. For now it leaves the board (save, hide,
// reset, show home) and logs the completion call; the home screen fills in the rest.
class GameController : public engine::Component {
 public:
  static inline engine::Ref<GameController> instance;

  // Scene data: the board (Board::Instance() when unset), the board screen's root object that is
  // hidden on the way back, and what shows the home screen.
  Board* board = nullptr;
  engine::Ref<engine::GameObject> boardScreen;
  std::function<void()> showHome;
  // Set on the board screen, cleared at home: the gold display may hide only on the board.
  bool CanHideGoldView = false;

  GameController() { DisableUpdates(); }

  // The finished picture's window; logs one line until the completion window exists.
  void OnComplete(float delay, bool doubleOpen);
  // Back from the board: saves the progress, hides the board screen, resets the board, shows home.
  void OnMainBackClick(bool isBack);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
