#pragma once

namespace game {

class Board;
class BoardFills;
class BoardFit;
class BoardLayers;
struct BoardLinks;
class BoardProgress;
class Tile;
class TileStore;
class WrongMarks;

// What painting a tile does to the board: the counters, the layers, the palette and the progress
// bar, a finished number (the selection moves on) and a finished picture (stored, reported, the
// camera drawn back, the win sound), and the fill an armed booster starts.
class BoardPainter {
 public:
  BoardPainter(Board& board, const BoardLinks& links, TileStore& tiles, BoardLayers& layers,
               WrongMarks& marks, BoardFills& fills, BoardProgress& progress, const BoardFit& fit)
      : board_(board),
        links_(links),
        tiles_(tiles),
        layers_(layers),
        marks_(marks),
        fills_(fills),
        progress_(progress),
        fit_(fit) {}

  void PaintTile(Tile* tile);
  // Number `index` + 1 has no unpainted tile left.
  void CompletePainting(int index);
  void FinishPicture();
  // A step of the finished picture's zoom-out tween.
  void OnUpdateValue(float value);

 private:
  Board& board_;
  const BoardLinks& links_;
  TileStore& tiles_;
  BoardLayers& layers_;
  WrongMarks& marks_;
  BoardFills& fills_;
  BoardProgress& progress_;
  const BoardFit& fit_;
};

}  // namespace game
