/*
 * Offers a picture for a rewarded video. OpenWindow remembers the item and shows its preview,
 * ClickUnlock starts the video, and the reward callback unlocks the item and hides the window. The
 * item and the window are held through Ref, which reads as none once its object is gone, so the
 * callback tests both before using them.
 */
#include "game/economy/unlock_gold_leve_window.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/ads/ad_manager.h"
#include "game/ads/analytics_events.h"
#include "game/dialogs/panel_slide.h"
#include "game/dialogs/toast.h"
#include "game/dialogs/window_stack.h"

namespace game {

void UnlockGoldLeveWindow::Start() {
  if (engine::Button* close = closeButton.get()) close->onClick.AddListener(*this, [this] { HideWindow(); });
  if (engine::Button* unlock = unlockButton.get())
    unlock->onClick.AddListener(*this, [this] { ClickUnlock(); });
}

// A null item still opens the window, only without a picture. If the backdrop is missing, the
// earlier item and isOpen_ stay as they were.
void UnlockGoldLeveWindow::OpenWindow(UnlockTarget* item) {
  engine::GameObject* backdrop = background.get();
  if (!backdrop) {
    engine::Log::Error("UnlockGoldLeveWindow: no window in the scene");
    return;
  }
  libraryItem = engine::Ref<UnlockTarget>(item);
  if (engine::Image* picture = pictureImage.get()) {
    picture->sprite = item ? item->Preview() : engine::Sprite{};
    // An item without a preview has no texture, so the image object is switched off instead of
    // being drawn empty.
    picture->gameObject().SetActive(static_cast<bool>(picture->sprite.texture));
  }
  isOpen_ = true;
  WindowStack::Of(scene()).Push(*this, [this] { HideWindow(); });
  backdrop->SetActive(true);
  SlidePanelToX(scene(), substrate.get(), 0, SLIDE_SECONDS);
}

void UnlockGoldLeveWindow::ClickUnlock() {
  // Ignores taps that arrive while the panel is already sliding out.
  if (!isOpen_) return;
  AdManager* ads = AdManager::TryInstance();
  if (!ads || !ads->CanShowReward()) {
    // The window stays open; the player is told why nothing happened.
    Toast::Show(Toast::AD_NOT_AVAILABLE, NO_AD_MESSAGE_SECONDS);
    return;
  }
  // The item this video pays for, even if the window is opened on another one meanwhile.
  engine::Ref<UnlockTarget> item = libraryItem;
  engine::Ref<UnlockGoldLeveWindow> self(this);
  // A listener left by an earlier tap, for example one whose video gave no reward, has to go
  // before the new one is added; otherwise one reward would run both.
  ads->ShowRewardEvent.RemoveListener(rewardListener_);
  rewardListener_ = ads->ShowRewardEvent.AddListener(*this, [self, item] {
    if (AdManager* manager = AdManager::TryInstance()) manager->ShowRewardEvent.RemoveAllListeners();
    if (UnlockTarget* target = item.get()) {
      target->UnlockPriceItem();
    } else {
      engine::Log::Warning("UnlockGoldLeveWindow: the picture to unlock is gone");
    }
    if (UnlockGoldLeveWindow* window = self.get()) window->HideWindow();
  });
  AnalyticsEvents::Report("image_nocoins_reward_unlock");
  ads->ShowReward();
}

void UnlockGoldLeveWindow::HideWindow() {
  isOpen_ = false;
  WindowStack::Of(scene()).Remove(*this);
  SlidePanelOutToX(*this, substrate.get(), background, PARKED_X, SLIDE_SECONDS, isOpen_);
}

}  // namespace game
