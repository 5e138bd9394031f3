#pragma once

#include <string>

#include "engine/ui/ui_event.h"

namespace services {

enum class AdFormat { Banner, Interstitial, Rewarded };

// "Banner", "Interstitial" or "Rewarded".
const char* AdFormatName(AdFormat format);

struct AdImpression {
  std::string network;
  std::string adUnitIdentifier;
  AdFormat format = AdFormat::Banner;
  double revenue = 0;  // US dollars
};

// One advert object of the SDK: an interstitial, a rewarded advert or the banner. Callbacks arrive
// on the main thread. Error texts are for the log only, never for the player.
class AdvertUnit {
 public:
  virtual ~AdvertUnit() = default;

  virtual AdFormat format() const = 0;
  // Starts loading unless an advert is loaded or loading; ends in ready or onFailedToLoad.
  virtual void Load() = 0;
  virtual bool IsReady() const = 0;
  // Interstitial and rewarded: presents the loaded advert (onFailedToShow when it cannot).
  // Banner: shows the strip, which appears whenever an advert is loaded.
  virtual void Show() = 0;
  // Banner: hides the strip. Others: nothing.
  virtual void Hide() = 0;

  engine::UiEvent<const std::string&> onFailedToLoad;
  engine::UiEvent<const std::string&> onFailedToShow;
  engine::UiEvent<> onShown;
  engine::UiEvent<> onClosed;
  engine::UiEvent<const AdImpression&> onImpression;
};

// The advert SDK's manager: initialised once, it owns the three advert objects.
class AdvertSdk {
 public:
  virtual ~AdvertSdk() = default;

  virtual void Initialize() = 0;
  virtual AdvertUnit& interstitial() = 0;
  virtual AdvertUnit& rewarded() = 0;
  virtual AdvertUnit& banner() = 0;
};

}  // namespace services
