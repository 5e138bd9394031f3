/*
 * Ties the break timer, tutorial and banner to entering and leaving a picture; a missing singleton
 * skips its own step and the others still run.
 */
#include "game/ads/board_visit.h"

#include "game/ads/break_time_window.h"
#include "game/core/c_utils.h"
#include "game/tutorial/tutorial_controller.h"

namespace game {

void OnLibraryPictureShown() {
  if (auto* breakTime = BreakTimeWindow::Instance()) breakTime->StartTimer();
  if (auto* tutorial = TutorialController::Instance()) tutorial->OpenLevelLater();
}

void OnBackHomeFromBoard() {
  if (auto* breakTime = BreakTimeWindow::Instance()) breakTime->StopTimer();
  CUtils::CloseBannerAd();
}

}  // namespace game
