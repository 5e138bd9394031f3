#pragma once

#include "game/economy/type_booster.h"

namespace game {

// One offer of the reward window: a pack of boosters for a rewarded video or for gold.
struct BuyData {
  TypeBooster Type = TypeBooster::Bucket;
  // Paid by a rewarded video instead of gold.
  bool IsAd = false;
  // Gold; 0 for video offers.
  int Price = 0;
  int CountBoosters = 0;

  BuyData() = default;
  BuyData(TypeBooster type, bool isAd, int price, int countBoosters)
      : Type(type), IsAd(isAd), Price(price), CountBoosters(countBoosters) {}
};

}  // namespace game
