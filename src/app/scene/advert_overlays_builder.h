#pragma once

#include "app/scene/scene_context.h"
#include "services/adverts/house_adverts.h"

namespace app {

class UiAssets;

// The house adverts' overlays, each its own canvas, hidden until an advert shows:
//   "Interstitial"   full-screen card, its close control "Interstitial/CloseButton"
//   "RewardedVideo"  full-screen card with "RewardedVideo/Countdown" and "RewardedVideo/CloseButton"
//   "Banner"         strip along the bottom of the screen
services::HouseAdvertViews BuildAdvertOverlays(const SceneContext& context, const UiAssets& assets);

}  // namespace app
