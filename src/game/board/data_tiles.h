#pragma once

namespace game {

// Counts of one colour number at load, kept for the palette and the progress bar. Painting does
// not change them.
struct DataTiles {
  int Number = 0;
  int Painted = 0;
  int NotPainted = 0;
};

}  // namespace game
