/*
 * Finds the advert SDK among the object's components, wires the callbacks of its interstitial,
 * rewarded and banner units, and keeps them loaded. The unit pointers stay null until AfterAwake
 * finds the SDK, so the show and query methods test them first. A full-screen unit loads again at
 * once after it was shown, closed or failed to show, while a failed load waits for ReloadLater.
 * Impressions of all three units end in ImpressionEvent.
 */
#include "game/ads/ad_manager.h"

#include "engine/core/log.h"
#include "game/ads/analytics_events.h"
#include "game/shell/timer.h"
#include "services/adverts/advert_sdk.h"

namespace game {
namespace {

// SDK error texts go to the log only; the player never sees them.
void LogFailure(const char* what, const std::string& error) {
  engine::Log::Warning(std::string("AdManager: ") + what + ": " + error);
}

}  // namespace

void AdManager::AfterAwake() {
  for (const auto& component : gameObject().components())
    if (auto* sdk = dynamic_cast<services::AdvertSdk*>(component.get())) {
      managerAdObject = sdk;
      break;
    }
  if (!managerAdObject) {
    engine::Log::Error("AdManager: no advert SDK on the object; adverts are off");
    return;
  }
  managerAdObject->Initialize();
  interstitial = &managerAdObject->interstitial();
  reward = &managerAdObject->rewarded();
  banner = &managerAdObject->banner();

  reward->Load();
  interstitial->Load();
  banner->Load();
  DestroyBanner();

  interstitial->onFailedToShow.AddListener(*this, [this](const std::string& error) {
    LogFailure("interstitial failed to show", error);
    interstitial->Load();
  });
  interstitial->onFailedToLoad.AddListener(*this, [this](const std::string& error) {
    LogFailure("interstitial failed to load", error);
    ReloadLater(interstitial);
  });
  interstitial->onShown.AddListener(*this, [this] { interstitial->Load(); });
  interstitial->onClosed.AddListener(*this, [this] { interstitial->Load(); });

  reward->onFailedToShow.AddListener(*this, [this](const std::string& error) {
    LogFailure("rewarded advert failed to show", error);
    ShowRewardEvent.Invoke();
    reward->Load();
  });
  reward->onFailedToLoad.AddListener(*this, [this](const std::string& error) {
    LogFailure("rewarded advert failed to load", error);
    ReloadLater(reward);
  });
  reward->onShown.AddListener(*this, [this] {
    ShowRewardEvent.Invoke();
    reward->Load();
  });
  reward->onClosed.AddListener(*this, [this] {
    ShowRewardEvent.Invoke();
    reward->Load();
  });

  banner->onFailedToLoad.AddListener(*this, [this](const std::string& error) {
    LogFailure("banner failed to load", error);
    ReloadLater(banner);
  });

  // One handler serves all three units, because the impression itself carries the unit's name and
  // format.
  auto impression = [this](const services::AdImpression& i) { ImpressionEvent(i); };
  interstitial->onImpression.AddListener(*this, impression);
  banner->onImpression.AddListener(*this, impression);
  reward->onImpression.AddListener(*this, impression);
}

// A load that fails again comes back here through onFailedToLoad, so retries go on every
// RELOAD_DELAY seconds without a limit. The callback keeps a raw pointer: the unit must still
// exist when the timer fires.
void AdManager::ReloadLater(services::AdvertUnit* unit) {
  Timer::Schedule(this, RELOAD_DELAY, [unit] { unit->Load(); });
}

// The hold is tested last, so a load starts even while interstitials are held back.
bool AdManager::CanShowInterstitial() {
  if (!interstitial) return false;
  if (!interstitial->IsReady()) interstitial->Load();
  return interstitial->IsReady() && !InterstitialHeld();
}

// Unlike CanShowInterstitial this starts no load; ShowReward does that when the unit is not ready.
bool AdManager::CanShowReward() const {
  return reward && reward->IsReady();
}

// Does not test InterstitialHeld, so callers ask CanShowInterstitial first.
void AdManager::ShowInterstitial() {
  if (!interstitial) return;
  if (!interstitial->IsReady()) {
    interstitial->Load();
    return;
  }
  // Sent before the show, so shows that then fail are counted too.
  AnalyticsEvents::Report("show_video_ad");
  interstitial->Show();
}

void AdManager::ShowReward() {
  if (!reward) return;
  if (!reward->IsReady()) {
    // This path only loads and does not raise ShowRewardEvent, so a callback added before it stays
    // waiting.
    reward->Load();
    return;
  }
  AnalyticsEvents::Report("show_video_ad");
  reward->Show();
}

void AdManager::ShowBanner() {
  if (banner) banner->Show();
}

// Only hides the banner: the unit is kept, and ShowBanner can show it again.
void AdManager::DestroyBanner() {
  if (banner) banner->Hide();
}

// The amount goes out twice, as ad revenue and inside "revenue_action". It is labelled USD without
// conversion.
void AdManager::ImpressionEvent(const services::AdImpression& impression) {
  AnalyticsEvents::Params params = AnalyticsEvents::Params::object();
  params["ad_platform"] = adPlatform;
  params["ad_source"] = impression.network;
  params["ad_unit_name"] = impression.adUnitIdentifier;
  params["ad_format"] = services::AdFormatName(impression.format);
  params["currency"] = "USD";
  params["value"] = impression.revenue;
  AnalyticsEvents::ReportAdRevenue(impression.revenue, "USD");
  AnalyticsEvents::ReportRevenue("revenue_action", params);
}

}  // namespace game
