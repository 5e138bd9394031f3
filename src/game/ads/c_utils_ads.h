#pragma once

namespace game::CUtils {

// The CUtils helpers for adverts (the rest of CUtils is in game/core/c_utils.h).
// The gated interstitial request: nothing while something holds interstitials back (the first-run
// tutorial while it is pending), then the "show_ads" gate of GameConfig.adPeriod seconds, then a
// ready advert (a load starts if not).
void ShowInterstitialAd();
void ShowBannerAd();
void CloseBannerAd();

}  // namespace game::CUtils
