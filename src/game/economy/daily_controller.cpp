/*
 * Runs the daily bonus from the stored day and claim time to the payout. On start the stored day
 * is loaded, and the window opens if the first offer was already made and a day has passed since
 * the claim; TryShowDaily makes that first offer. The window gets the reward table and the current
 * day, and its claim button leads back to ClickClaimButton, which pays the rewards of the day,
 * advances the day and stores it with the UTC time. Boosters go through their live controllers or,
 * without one, straight to the stored stock.
 */
#include "game/economy/daily_controller.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "game/ads/analytics_events.h"
#include "game/core/pref_keys.h"
#include "game/core/scene_store.h"
#include "game/economy/bomb_controller.h"
#include "game/economy/booster_button.h"
#include "game/economy/bucket_controller.h"
#include "game/economy/daily_time.h"
#include "game/economy/daily_window.h"
#include "game/economy/gold_controller.h"
#include "game/shell/sound.h"

namespace game {

void DailyController::Start() {
  engine::Prefs* prefs = SceneStore(*this);
  if (!prefs) return;
  if (prefs->HasKey(keys::NUMBER_DAY)) {
    numberDay = prefs->GetInt(keys::NUMBER_DAY, 0);
    // A day outside the calendar (a store edited by hand) starts the calendar again.
    if (numberDay < 0 || numberDay >= DAYS) {
      engine::Log::Warning("DailyController: stored day " + std::to_string(numberDay) +
                           " is not 0 .. 6; the calendar starts again at day 1");
      numberDay = 0;
    }
  }
  // The first-offer flag is required too: until TryShowDaily has set it, a start opens nothing,
  // even with a claim time in the store.
  if (prefs->HasKey(keys::COMPLETE_FIRST) && DayPassedSinceClaim()) ShowDaily();
}

bool DailyController::DayPassedSinceClaim() const {
  engine::Prefs* prefs = SceneStore(*this);
  if (!prefs || !prefs->HasKey(keys::TIME_DAILY)) return false;
  const std::string stored = prefs->GetString(keys::TIME_DAILY, "");
  auto claimUtc = daily_time::Decode(stored);
  if (!claimUtc) {
    engine::Log::Warning("DailyController: the stored time of the last claim (\"" + stored +
                         "\") does not read back; it counts as no claim");
    return false;
  }
  // Both moments are put on the local clock before subtracting. Without a zone change in between,
  // a claim at 20:00 gives 86340 at 19:59 the next day, still too early, and 86400 at 20:00, which
  // passes.
  const double elapsed = scene().wallClock().NowLocalSeconds() - daily_time::UtcToLocalSeconds(*claimUtc);
  return elapsed >= DAY_SECONDS;
}

void DailyController::TryShowDaily() {
  engine::Prefs* prefs = SceneStore(*this);
  if (!prefs || prefs->HasKey(keys::COMPLETE_FIRST)) return;
  // The flag is saved before the window opens, so the offer counts as made even if ShowDaily finds
  // no window.
  prefs->SetInt(keys::COMPLETE_FIRST, 1);
  prefs->Save();
  ShowDaily();
}

void DailyController::ShowDaily() {
  DailyWindow* window = dailyWindow.get();
  if (!window) {
    engine::Log::Error("DailyController: no daily window in the scene");
    return;
  }
  // The data goes in first because Show places the day marker from the day number that SetData
  // stores.
  window->SetData(dataDaily, numberDay);
  window->Show();
  PlaySound();
}

void DailyController::PlaySound() {
  Sound* sound = Sound::TryInstance();
  engine::AudioSource* source = audioSource.get();
  if (sound && source) sound->Play(*source);
}

// Returns a pointer into rewardSprites, valid only while that vector is not changed. The first
// entry of a type decides, even when its sprite is empty.
const engine::Sprite* DailyController::GetRewardSprite(TypeDailyReward type) const {
  for (const DataRewardSprites& entry : rewardSprites)
    if (entry.Type == type) return entry.Sprite ? &entry.Sprite : nullptr;
  return nullptr;
}

namespace {

// The booster controllers stay awake beside the hidden board; without them (a scene without the
// board) the grant still reaches the stored stock they read when they start.
void AddToStoredStock(const engine::Component& owner, std::string_view key, int defaultCount, int count) {
  booster::SaveCount(owner, key, booster::LoadCount(owner, key, defaultCount) + count);
}

}  // namespace

void DailyController::Grant(const DataRewardDaily& reward) {
  switch (reward.Type) {
    case TypeDailyReward::Bucket:
      if (BucketController* bucket = BucketController::TryInstance()) {
        bucket->GetRewardBucket(reward.Count);
      } else {
        AddToStoredStock(*this, BucketController::BUCKET_KEY, BucketController::DEFAULT_COUNT_BUCKET,
                         reward.Count);
      }
      return;
    case TypeDailyReward::Bomb:
      if (BombController* bomb = BombController::TryInstance()) {
        bomb->GetRewardBomb(reward.Count);
      } else {
        AddToStoredStock(*this, BombController::BOMB_KEY, BombController::DEFAULT_COUNT_BOMB, reward.Count);
      }
      return;
    case TypeDailyReward::Gold:
    case TypeDailyReward::BigGold:
      if (GoldController* gold = GoldController::Instance()) gold->AddGold(reward.Count);
      return;
  }
  engine::Log::Warning("DailyController: reward type " + std::to_string(static_cast<int>(reward.Type)) +
                       " is not one of the four; skipped");
}

void DailyController::ClickClaimButton() {
  PlaySound();
  // Built before the day advances: index 0 is reported as daily_bonus_1_claim.
  AnalyticsEvents::Report("daily_bonus_" + std::to_string(numberDay + 1) + "_claim");
  if (numberDay >= 0 && numberDay < static_cast<int>(dataDaily.size()))
    for (const DataRewardDaily& reward : dataDaily[static_cast<std::size_t>(numberDay)].DataRewardDailies)
      Grant(reward);
  // After index 6 the sum is 7, which equals DAYS, so the calendar wraps to 0.
  numberDay = numberDay + 1 >= DAYS ? 0 : numberDay + 1;
  engine::Prefs* prefs = SceneStore(*this);
  if (!prefs) return;
  prefs->SetInt(keys::NUMBER_DAY, numberDay);
  prefs->SetString(keys::TIME_DAILY, daily_time::Encode(scene().wallClock().NowUtcSeconds()));
  prefs->Save();
}

}  // namespace game
