#pragma once

#include <vector>

#include "engine/image/texture.h"

namespace game {

// BigGold pays like Gold; only its icon differs.
enum class TypeDailyReward { Gold = 0, Bucket = 1, Bomb = 2, BigGold = 3 };

// DataRewardDaily: one reward of a daily-bonus day, what it is and how many.
struct DataRewardDaily {
  TypeDailyReward Type = TypeDailyReward::Gold;
  int Count = 0;
};

// DataDaily: one day of the daily bonus, with its rewards.
struct DataDaily {
  std::vector<DataRewardDaily> DataRewardDailies;
};

// DataRewardSprites: the icon of one kind of daily reward.
struct DataRewardSprites {
  TypeDailyReward Type = TypeDailyReward::Gold;
  engine::Sprite Sprite;
};

}  // namespace game
