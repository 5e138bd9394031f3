#include "game/tutorial/tutorial_controller.h"

#include "engine/store/prefs.h"
#include "game/ads/analytics_events.h"
#include "game/core/scene_store.h"
#include "game/shell/timer.h"
#include "game/tutorial/tutorial_window.h"

namespace game {

void TutorialController::AfterAwake() {
  needTutor = !IsTutorComplete();
}

bool TutorialController::IsTutorComplete() const {
  engine::Prefs* prefs = SceneStore(*this);
  return prefs && prefs->HasKey(TUTORIAL_KEY);
}

bool TutorialController::IsPending() {
  TutorialController* live = TryInstance();
  return live && live->needTutor && !live->IsTutorComplete();
}

void TutorialController::OpenLevel() {
  // The key is looked at again: a store that gained it since start-up (a script's set-pref) means
  // the tutorial is done.
  if (!needTutor || IsTutorComplete()) {
    needTutor = false;
    return;
  }
  needTutor = false;
  AnalyticsEvents::Report("tutorial_start");
  if (auto* window = tutorWindow.get()) window->ShowWindow();
}

void TutorialController::OpenLevelLater() {
  Timer::Schedule(this, OPEN_DELAY, [this] {
    // A player who left the board within the second meets the tutorial on the next picture.
    if (boardLeft && boardLeft()) return;
    OpenLevel();
  });
}

void TutorialController::EndTutorial() {
  AnalyticsEvents::Report("tutorial_finished");
  CompleteTutorial();
}

void TutorialController::CloseTutorial() {
  AnalyticsEvents::Report("tutorial_close_before_finished");
  CompleteTutorial();
}

void TutorialController::CompleteTutorial() {
  engine::Prefs* prefs = SceneStore(*this);
  if (!prefs) return;
  prefs->SetInt(TUTORIAL_KEY, 1);
  prefs->Save();
}

}  // namespace game
