#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/shell/singleton.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace services {
enum class ReviewResult;
}  // namespace services

namespace game {

// The rate prompt: opens at fixed counts of finished pictures of the current level, never again
// once the player rated or declined for good, and offers "do not show again" only at its second
// showing. Rating opens the store's review prompt.
//   closed -> OpenWindow -> open -> any button (or the back key) -> closed
class GameRateWindow : public Singleton<GameRateWindow> {
 public:
  static constexpr float SLIDE_SECONDS = 0.3f;
  // Local x of the panel: shown at 0, parked at PARKED_X.
  static constexpr float PARKED_X = 1000;

  // The counts of finished built-in pictures of the level at which the window may open.
  std::vector<int> indexCompleteLevels{3, 20};

  // Scene data.
  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::GameObject> substrate;
  engine::Ref<engine::Button> rateButton;
  engine::Ref<engine::Button> laterButton;
  engine::Ref<engine::Button> dontShowAgainButton;
  engine::Ref<engine::Button> closeButton;

  GameRateWindow() { DisableUpdates(); }

  // Whether the window opens after `countCompleteLevels` finished pictures of the level.
  bool CanOpen(int countCompleteLevels) const;
  // Shows the window unless the player rated or declined; counts the showing.
  void OpenWindow();
  bool isOpen() const { return isOpen_; }

 protected:
  void Start() override;

 private:
  void Rate();
  void Hide();
  void DontShowAgain();
  static void PopupClosedMethod(services::ReviewResult result, const std::string& message);
  void Bind(const engine::Ref<engine::Button>& button, void (GameRateWindow::*action)());

  bool isOpen_ = false;
};

}  // namespace game
