#pragma once

namespace game {

// Layout of the palette bar, in canvas units (Board::GetBottomInfo).
struct BottomInfo {
  float width = 0;
  int numGrids = 0;
  int column = 0;
  int row = 0;
  float cellSize = 0;
  // A column of cells at the side of a landscape screen, paged up and down, instead of a row.
  bool vertical = false;
};

}  // namespace game
