#pragma once

namespace game {

// The three boosters; the values are stable because the reward window's offers are keyed by them.
enum class TypeBooster { Bucket = 0, Bomb = 1, Help = 2 };

}  // namespace game
