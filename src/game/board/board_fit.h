#pragma once

#include "engine/math/vec.h"
#include "game/board/bottom_info.h"

namespace game {

class Board;
struct BoardLinks;
class TileStore;

// Where the board stands and how its camera frames it: the board's world size and place, the
// zoom limits, the fitted camera position, the palette's layout (a row under the board, or a
// column beside it on a landscape screen) and the refit when the screen changes size.
class BoardFit {
 public:
  // The share of the screen's width the fitted board keeps clear at either side.
  static constexpr float SIDE_MARGIN = 0.04f;

  BoardFit(Board& board, const BoardLinks& links, const TileStore& tiles)
      : board_(board), links_(links), tiles_(tiles) {}

  float boardSize() const { return boardSize_; }
  float minOrthographicSize() const { return minOrthographicSize_; }
  float maxOrthographicSize() const { return maxOrthographicSize_; }
  float markedOrthographicSize() const { return markedOrthographicSize_; }
  engine::Vec3 boardCamOriginalPosition() const { return boardCamOriginalPosition_; }
  // A landscape screen: the palette stands as a column at the side, six cells in the height under
  // the top bar, and the board's camera covers only the space beside it (set by the screen).
  bool paletteAtSide() const { return paletteAtSide_; }
  void SetPaletteAtSide(bool atSide) { paletteAtSide_ = atSide; }

  BottomInfo GetBottomInfo() const;
  // The palette bar built for the board's colours, `selected` selected (-1: none).
  void LoadPalette(int selected);
  // An unfinished picture: the board centred on the world origin, one unit down, and the camera
  // fitted above the palette.
  void FitBoard();
  // A finished picture: the sprite's size, fitted without the palette's margin, not to be moved.
  void FitFinished();
  // The screen size the board was opened at.
  void Opened();
  // Every frame of an open board: a new screen size is laid out at the end of the frame and
  // fitted to in the next.
  void Step();

 private:
  void PlaceCamera(float margin);
  void RefitToScreen();

  Board& board_;
  const BoardLinks& links_;
  const TileStore& tiles_;
  float boardSize_ = 0;
  float minOrthographicSize_ = 0.8f;
  float maxOrthographicSize_ = 0;
  float markedOrthographicSize_ = 2.6f;
  engine::Vec3 boardCamOriginalPosition_;
  bool paletteAtSide_ = false;
  // The screen size the camera was last fitted to, and a change waiting for the layout to follow it.
  int fittedWidth_ = 0, fittedHeight_ = 0;
  bool refitPending_ = false;
};

}  // namespace game
