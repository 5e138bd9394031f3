#pragma once

#include <vector>

#include "engine/image/texture.h"

namespace game {

// BigGold pays like Gold; only its icon differs.
enum class TypeDailyReward { Gold = 0, Bucket = 1, Bomb = 2, BigGold = 3 };

struct DataRewardDaily {
  TypeDailyReward Type = TypeDailyReward::Gold;
  int Count = 0;
};

// The rewards of one day.
struct DataDaily {
  std::vector<DataRewardDaily> DataRewardDailies;
};

struct DataRewardSprites {
  TypeDailyReward Type = TypeDailyReward::Gold;
  engine::Sprite Sprite;
};

}  // namespace game
