#pragma once

namespace game {

// Layout of the palette bar, in canvas units (Board::GetBottomInfo).
struct BottomInfo {
  float width = 0;
  int numGrids = 0;
  int column = 0;
  int row = 0;
  float cellSize = 0;
};

}  // namespace game
