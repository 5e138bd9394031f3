#pragma once

#include "game/map/level_key.h"

namespace game {

// One map level's record: its key, its index in the map's records (the level buttons carry it)
// and its state.
struct LevelMapData {
  LevelKey levelKey;
  int id;
  StateLevel state;

  LevelMapData(LevelKey key, int index, StateLevel levelState)
      : levelKey(key), id(index), state(levelState) {}
  void ChangeState(StateLevel newState) { state = newState; }
};

}  // namespace game
