/*
 * Plays a rewarded video if one is ready and shows a toast otherwise; the click sounds either way.
 */
#include "game/ads/rewarded_video_button.h"

#include "game/ads/ad_manager.h"
#include "game/dialogs/toast.h"
#include "game/shell/sound.h"

namespace game {

void RewardedVideoButton::OnClick() {
  AdManager* ads = AdManager::Instance();
  if (ads && ads->CanShowReward()) {
    engine::Ref<AdManager> manager(ads);
    // Removing itself is the callback's whole job: left in place, it would run again with the next
    // video.
    ads->ShowRewardEvent.AddListener([manager] {
      if (AdManager* m = manager.get()) m->ShowRewardEvent.RemoveAllListeners();
    });
    ads->ShowReward();
  } else {
    Toast::Show(Toast::AD_NOT_AVAILABLE_WAIT, TOAST_SECONDS);
  }
  if (Sound* sound = Sound::TryInstance()) sound->PlayButton(Sound::Button::Default);
}

}  // namespace game
