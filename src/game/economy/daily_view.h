#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/economy/daily_data.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class RewardDailyView;

// One day of the bonus calendar: its title ("DAY1"), its reward lines, and the look of the current
// day (highlight and outline) or of any other day (darkened).
class DailyView : public engine::Component {
 public:
  engine::Ref<engine::GameObject> daySubstrateImage;
  engine::Ref<engine::Text> dayText;
  std::vector<engine::Ref<RewardDailyView>> rewardsView;
  engine::Ref<engine::GameObject> blackout;
  engine::Ref<engine::GameObject> outline;

  DailyView() { DisableUpdates(); }

  // Reward lines beyond the day's rewards are hidden; rewards beyond the lines are not shown.
  void SetData(int day, const std::vector<DataRewardDaily>& rewards, bool isActive);

  bool isActive() const { return isActive_; }

 private:
  bool isActive_ = false;
};

}  // namespace game
