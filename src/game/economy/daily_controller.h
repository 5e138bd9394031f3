#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/economy/daily_data.h"
#include "game/shell/singleton.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

class DailyWindow;

// The seven-day bonus calendar. It is first offered after the player's first finished picture
// (TryShowDaily); after a claim it opens at the first start at least a whole day later. Claiming
// pays the current day's rewards and moves to the next day, from day 7 back to day 1.
//   stored: "NumberDay" (the day to claim next, 0-based), "TimeDaily" (the last claim, see
//   daily_time.h), "CompleteFirst" (the first offer was made; presence only)
class DailyController : public Singleton<DailyController> {
 public:
  static constexpr int DAYS = 7;
  static constexpr double DAY_SECONDS = 24 * 60 * 60;

  // Scene data: the reward table (entry d - 1 for day d; seven entries), the icons, the window
  // and the sound played when it opens and at a claim.
  std::vector<DataDaily> dataDaily;
  std::vector<DataRewardSprites> rewardSprites;
  engine::Ref<DailyWindow> dailyWindow;
  engine::Ref<engine::AudioSource> audioSource;

  int numberDay = 0;

  DailyController() { DisableUpdates(); }

  // Called after the player comes back from a finished picture: the first time only, the bonus is
  // offered.
  void TryShowDaily();
  void ShowDaily();
  // Pays the current day, moves to the next and stores both with the moment of the claim.
  void ClickClaimButton();
  // The icon of that reward type; none when the scene gives it none.
  const engine::Sprite* GetRewardSprite(TypeDailyReward type) const;

  // Whether a whole day has passed since the stored claim, on the local clock. False without a
  // claim, with a stored value that does not read back (logged once per call), and when the clock
  // is behind the claim.
  bool DayPassedSinceClaim() const;

 protected:
  void Start() override;

 private:
  void PlaySound();
  void Grant(const DataRewardDaily& reward);
};

}  // namespace game
