#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace game {

// The six map levels in the order of progression; written by name in keys and picture names.
enum class LevelKey {
  JapanHome = 0,
  BeachClub = 1,
  FloatingMarket = 2,
  SeaTower = 3,
  FlyingShip = 4,
  TreeFarm = 5
};

// A level's state, stored as an int under the level's name.
enum class StateLevel { Disable = 0, Active = 1, Complete = 2 };

inline constexpr int LEVEL_COUNT = 6;

inline constexpr std::array<std::string_view, LEVEL_COUNT> LEVEL_NAMES = {
    "JapanHome", "BeachClub", "FloatingMarket", "SeaTower", "FlyingShip", "TreeFarm"};

inline constexpr std::string_view LevelKeyName(LevelKey key) {
  return LEVEL_NAMES[static_cast<int>(key)];
}

// The level of that exact name; none for any other text.
inline std::optional<LevelKey> ParseLevelKey(std::string_view name) {
  for (int k = 0; k < LEVEL_COUNT; ++k) {
    if (LEVEL_NAMES[k] == name) return static_cast<LevelKey>(k);
  }
  return std::nullopt;
}

}  // namespace game
