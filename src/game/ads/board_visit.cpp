/*
 * Quiets the adverts on leaving the board; a missing window or manager is skipped.
 */
#include "game/ads/board_visit.h"

#include "game/ads/break_time_window.h"
#include "game/ads/c_utils_ads.h"

namespace game {

void OnBackHomeFromBoard() {
  if (auto* breakTime = BreakTimeWindow::Instance()) breakTime->StopTimer();
  CUtils::CloseBannerAd();
}

}  // namespace game
