#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "game/shell/singleton.h"

namespace game {

class TutorialWindow;

// The first-run tutorial over the board: pending on a fresh installation, open once the first
// picture is shown, done for good once "TutorialEnd" is stored. Interstitials wait while it is
// pending.
class TutorialController : public Singleton<TutorialController> {
 public:
  static constexpr const char* TUTORIAL_KEY = "TutorialEnd";
  // Until the home screen opens pictures, the tutorial opens this long after the board shows.
  static constexpr float OPEN_DELAY = 1;

  engine::Ref<TutorialWindow> tutorWindow;
  // True from start-up until the window is opened, unless the tutorial is done.
  bool needTutor = false;
  // Whether the player has left the board (it holds no picture): bound by ConnectTutorial in
  // game/board, which sits above the tutorial. Unbound, the board counts as still there.
  std::function<bool()> boardLeft;

  TutorialController() { DisableUpdates(); }

  bool GetNeedTutor() const { return needTutor; }
  bool IsTutorComplete() const;
  // Whether the live controller holds the tutorial back (false when there is none, or once
  // "TutorialEnd" is stored).
  static bool IsPending();

  // Opens the window when the tutorial is pending.
  void OpenLevel();
  // OpenLevel after OPEN_DELAY seconds of game time, if the board still holds its picture then.
  void OpenLevelLater();
  // The last page's button.
  void EndTutorial();
  // The close button.
  void CloseTutorial();
  void CompleteTutorial();

 protected:
  void AfterAwake() override;
};

}  // namespace game
