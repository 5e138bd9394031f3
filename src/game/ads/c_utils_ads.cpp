/*
 * Puts free functions in front of AdManager, so callers need no check for a missing manager.
 */
#include "game/ads/c_utils_ads.h"

#include "game/ads/ad_manager.h"
#include "game/ads/analytics_controller.h"
#include "game/ads/analytics_events.h"
#include "game/core/c_utils.h"
#include "game/shell/game_config.h"

namespace game {

void CUtils::ShowInterstitialAd() {
  AdManager* ads = AdManager::TryInstance();
  if (ads && ads->InterstitialHeld()) return;
  const GameConfig* config = GameConfig::TryInstance();
  // Without a config the period falls back to 10.
  const int period = config ? config->adPeriod : 10;
  // Nothing stores the action time "show_ads", so this gate is open on every request.
  if (!IsActionAvailable("show_ads", period, true)) return;
  if (!ads || !ads->CanShowInterstitial()) return;
  // Reported only once an advert is ready; ShowInterstitial then adds its own "show_video_ad", so
  // one request that gets through sends both names.
  AnalyticsEvents::ReportRevenue("show_interstitial");
  AnalyticsController::LogEvent("show_interstitial");
  ads->ShowInterstitial();
}

void CUtils::ShowBannerAd() {
  if (AdManager* ads = AdManager::Instance()) ads->ShowBanner();
}

void CUtils::CloseBannerAd() {
  if (AdManager* ads = AdManager::Instance()) ads->DestroyBanner();
}

}  // namespace game
