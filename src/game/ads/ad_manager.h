#pragma once

#include <functional>
#include <string>

#include "engine/ui/ui_event.h"
#include "game/shell/singleton.h"

namespace services {
class AdvertSdk;
class AdvertUnit;
struct AdImpression;
}  // namespace services

namespace game {

// Owns the three advert objects of the advert SDK: keeps them loaded, shows them and reports the
// revenue of every impression.
//
// Rewarded-video contract: a caller that found CanShowReward true adds ONE callback to
// ShowRewardEvent and calls ShowReward(). The first of the advert's shown, failed-to-show and
// closed callbacks raises the event; the caller's callback first removes every callback of the
// event (ShowRewardEvent.RemoveAllListeners()), then grants. So the reward comes once, also when
// the show fails, and the later callbacks of that advert find the event empty. A callback added
// while no video runs stays until the next video raises the event.
class AdManager : public Singleton<AdManager> {
 public:
  static constexpr float RELOAD_DELAY = 5;

  // The SDK's manager component on this object, found at start-up.
  services::AdvertSdk* managerAdObject = nullptr;
  services::AdvertUnit* interstitial = nullptr;
  services::AdvertUnit* reward = nullptr;
  services::AdvertUnit* banner = nullptr;
  // The value sent as "ad_platform" with every impression (a setting).
  std::string adPlatform;

  engine::UiEvent<> ShowRewardEvent;
  // Whether something above the adverts holds interstitials back: the first-run tutorial while it
  // is pending (HoldInterstitialsWhileTutorialPending in game/tutorial sets it). Unset, nothing does.
  std::function<bool()> interstitialHeld;

  AdManager() { DisableUpdates(); }

  // Starts a load when the interstitial is not ready; true when it is ready and nothing holds
  // interstitials back.
  bool CanShowInterstitial();
  bool InterstitialHeld() const { return interstitialHeld && interstitialHeld(); }
  bool CanShowReward() const;
  void ShowInterstitial();
  void ShowReward();
  void ShowBanner();
  void DestroyBanner();

  void ImpressionEvent(const services::AdImpression& impression);

 protected:
  void AfterAwake() override;

 private:
  void ReloadLater(services::AdvertUnit* unit);
};

}  // namespace game
