#pragma once

namespace game {

class AdManager;

// Lets the first-run tutorial hold interstitials back while it is pending: the adverts sit below
// the tutorial and ask through AdManager::interstitialHeld, which this sets.
void HoldInterstitialsWhileTutorialPending(AdManager& ads);

}  // namespace game
