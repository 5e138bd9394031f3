/*
 * Draws a random present, shows it, and pays it once a rewarded video has shown. OpenWindow picks
 * the reward, sets the icon and label and keeps the choice in typePresentReward. ClickGetPresent
 * attaches a listener and asks for the video; the listener calls Pay, which reads that choice, and
 * then closes the window. Boosters go to their live controller or to the stored stock, gold to
 * GoldController.
 */
#include "game/economy/random_present_window.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/ads/analytics_events.h"
#include "game/dialogs/panel_slide.h"
#include "game/dialogs/window_stack.h"
#include "game/economy/bomb_controller.h"
#include "game/economy/booster_button.h"
#include "game/economy/bucket_controller.h"
#include "game/economy/gold_controller.h"
#include "game/shell/sound.h"

namespace game {

// These texts are fixed, not built from GOLD and BOOSTERS, so a change of either amount must be
// made here as well.
const char* RandomPresentWindow::Label(TypePresentReward reward) {
  return reward == TypePresentReward::Gold ? "+30" : "+2";
}

void RandomPresentWindow::Start() {
  if (!soundSource)
    soundSource = engine::Ref<engine::AudioSource>(gameObject().GetComponent<engine::AudioSource>());
  if (engine::Button* close = closeButton.get()) close->onClick.AddListener(*this, [this] { HideWindow(); });
  if (engine::Button* get = getPresentButton.get())
    get->onClick.AddListener(*this, [this] { ClickGetPresent(); });
}

void RandomPresentWindow::OpenWindow() {
  engine::GameObject* backdrop = background.get();
  if (!backdrop) {
    engine::Log::Error("RandomPresentWindow: no window in the scene");
    return;
  }
  isOpen_ = true;
  WindowStack::Of(scene()).Push(*this, [this] { HideWindow(); });
  backdrop->SetActive(true);
  if (engine::AudioSource* sound = soundSource.get(); sound && Sound::IsEnabled()) sound->Play();
  SlidePanelToX(scene(), substrate.get(), 0, SLIDE_SECONDS);

  // The draw is 0, 1 or 2 and is cast straight to the enum, so REWARD_COUNT must equal the number
  // of reward types, and their values must run from 0 without gaps.
  typePresentReward = static_cast<TypePresentReward>(scene().random().Range(0, REWARD_COUNT));
  if (engine::Image* image = presentImage.get()) {
    switch (typePresentReward) {
      case TypePresentReward::Bomb:
        image->sprite = bombSprite;
        break;
      case TypePresentReward::Bucket:
        image->sprite = bucketSprite;
        break;
      case TypePresentReward::Gold:
        image->sprite = goldSprite;
        break;
    }
  }
  if (engine::Text* label = countRewardText.get()) label->text = Label(typePresentReward);
}

void RandomPresentWindow::ClickGetPresent() {
  // Ignores taps after HideWindow, while the panel is still sliding out.
  if (!isOpen_) return;
  AdManager* ads = AdManager::TryInstance();
  if (!ads || !ads->CanShowReward()) {
    HideWindow();
    return;
  }
  // The callback may run after this window is gone, so it holds a Ref and checks it before paying.
  engine::Ref<RandomPresentWindow> self(this);
  ads->ShowRewardEvent.RemoveListener(rewardListener_);
  rewardListener_ = ads->ShowRewardEvent.AddListener(*this, [self] {
    if (AdManager* manager = AdManager::TryInstance()) manager->ShowRewardEvent.RemoveAllListeners();
    if (RandomPresentWindow* window = self.get()) {
      window->Pay();
      window->HideWindow();
    }
  });
  ads->ShowReward();
  // Reported once the video has been requested; the payment itself waits for the event above.
  AnalyticsEvents::Report("gift_claim_reward");
}

namespace {

// The booster controllers wake with the board screen; a present claimed before the first picture
// opens goes straight to the stored stock, which they read when they start.
void AddToStoredStock(const engine::Component& owner, std::string_view key, int defaultCount, int count) {
  booster::SaveCount(owner, key, booster::LoadCount(owner, key, defaultCount) + count);
}

}  // namespace

// Uses the type drawn by the last OpenWindow, so the payment matches the icon and label on screen.
void RandomPresentWindow::Pay() {
  switch (typePresentReward) {
    case TypePresentReward::Gold:
      if (GoldController* gold = GoldController::Instance()) gold->AddGold(GOLD);
      break;
    case TypePresentReward::Bucket:
      if (BucketController* bucket = BucketController::TryInstance()) {
        bucket->GetRewardBucket(BOOSTERS);
      } else {
        AddToStoredStock(*this, BucketController::BUCKET_KEY, BucketController::DEFAULT_COUNT_BUCKET,
                         BOOSTERS);
      }
      break;
    case TypePresentReward::Bomb:
      if (BombController* bomb = BombController::TryInstance()) {
        bomb->GetRewardBomb(BOOSTERS);
      } else {
        AddToStoredStock(*this, BombController::BOMB_KEY, BombController::DEFAULT_COUNT_BOMB, BOOSTERS);
      }
      break;
  }
}

void RandomPresentWindow::HideWindow() {
  isOpen_ = false;
  WindowStack::Of(scene()).Remove(*this);
  // Sliding to x = 1200 returns the panel to its resting place, from which the next opening slides
  // it in.
  SlidePanelOutToX(*this, substrate.get(), background, PARKED_X, SLIDE_SECONDS, isOpen_);
}

}  // namespace game
