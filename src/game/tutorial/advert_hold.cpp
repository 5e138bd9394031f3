/*
 * Binds a callback rather than a value, so each call sees the tutorial's current state.
 */
#include "game/tutorial/advert_hold.h"

#include "game/ads/ad_manager.h"
#include "game/tutorial/tutorial_controller.h"

namespace game {

void HoldInterstitialsWhileTutorialPending(AdManager& ads) {
  ads.interstitialHeld = [] { return TutorialController::IsPending(); };
}

}  // namespace game
