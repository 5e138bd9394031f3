#pragma once

namespace game {

// DataTiles: the tile counts of one colour number.
// Taken at load and kept for the palette and the progress bar; painting does not change them.
struct DataTiles {
  int Number = 0;
  int Painted = 0;
  int NotPainted = 0;
};

}  // namespace game
