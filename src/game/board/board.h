#pragma once

#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "game/board/board_fills.h"
#include "game/board/board_fit.h"
#include "game/board/board_layers.h"
#include "game/board/board_links.h"
#include "game/board/board_painter.h"
#include "game/board/board_progress.h"
#include "game/board/bottom_info.h"
#include "game/board/data_tiles.h"
#include "game/board/tile_store.h"
#include "game/board/wrong_marks.h"
#include "game/shell/singleton.h"

namespace game {

class Tile;
class TileInput;

// The colouring board: turns the picture in GameState into numbered tiles (records it owns, see
// Tile), draws them with its layers and numbers, hears the pointer through one collider of its
// size, keeps the counters the palette, the progress bar and the boosters read, paints, finishes
// numbers and the picture, and saves the progress. One object serves every picture: Activate
// builds, ResetVariables empties.
//
// The board is the facade of its parts, each with one job:
//   TileStore      the tiles in tile order, which are painted, the counts per number
//   BoardLoader    the tiles built from the two pictures (used by Activate)
//   BoardLayers    the four layers, the highlight, the zoom fraction and the numbers (BoardLabels)
//   BoardPainter   painting a tile, a finished number and picture
//   BoardFills     the bucket and bomb fills
//   WrongMarks     the wrong-number marks and their vibration
//   BoardProgress  the stored progress, status, works list, thumbnail and journal
//   BoardFit       the board's place, the camera's fit, the palette's layout
// Scripts find each tile as "Tile_X_Y" under the board (BoardTileNames): active while unpainted.
class Board : public Singleton<Board> {
 public:
  // The scene's objects the board works with, set by the scene builder before it is activated.
  void Connect(BoardLinks links) { links_ = std::move(links); }
  const BoardLinks& links() const { return links_; }

  // Builds the board from GameState (runs at every activation; also called again for a replay).
  void Activate();
  void ResetVariables();
  void SaveProgress() { progress_.SaveProgress(); }
  void DeleteProgress() { progress_.DeleteProgress(); }
  // The board's part of painting a tile (called by Tile::Paint).
  void PaintTile(Tile* tile) { painter_.PaintTile(tile); }
  void PaintErrorTile(Tile* tile);
  // A tap on an unpainted tile of another number: marks it wrong.
  void MarkWrongTap(Tile* tile);
  void Highlight(int number) { layers_.Highlight(number); }
  void EnableTestBomb() { fills_.EnableTestBomb(); }

  const DataTiles* GetDataTiles(int number) const { return tiles_.GetDataTiles(number); }
  // The unpainted tiles in tile order (see TileStore: not const, as reading compacts the list).
  std::vector<Tile*>& GetNotPaintedTiles() { return tiles_.GetNotPaintedTiles(); }
  int GetCountNotPaintedTiles(int number) const { return tiles_.GetCountNotPaintedTiles(number); }
  int GetSelectedNumber() const { return tiles_.GetSelectedNumber(); }
  BottomInfo GetBottomInfo() const { return fit_.GetBottomInfo(); }
  // Set by the screen's layout: a landscape screen has the palette as a column at the side.
  void SetPaletteAtSide(bool atSide) { fit_.SetPaletteAtSide(atSide); }

  // Whether the last Activate opened a board (false: the picture was refused, or it was left).
  bool loaded() const { return progress_.loaded(); }
  bool IsGameComplete() const { return progress_.isGameComplete(); }
  // Where a tile stands in the world: its centre, in front (z -1) while it is highlighted.
  engine::Vec3 TilePosition(const Tile& tile) const;
  // The unpainted tile the pointer at this world point reaches, or none.
  Tile* TileUnder(engine::Vec2 world) const;

  // The parts, for what they tell.
  const TileStore& tiles() const { return tiles_; }
  TileStore& tiles() { return tiles_; }
  const BoardLayers& layers() const { return layers_; }
  const WrongMarks& marks() const { return marks_; }
  const BoardFit& fit() const { return fit_; }
  BoardFills& fills() { return fills_; }
  BoardProgress& progress() { return progress_; }

 protected:
  void AfterAwake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void LoadUncompleteGame();
  void LoadCompleteGame();

  BoardLinks links_;
  TileStore tiles_{*this};
  BoardProgress progress_{*this, links_, tiles_};
  BoardFit fit_{*this, links_, tiles_};
  WrongMarks marks_{*this, links_};
  BoardLayers layers_{*this, links_, tiles_, fit_, marks_};
  BoardFills fills_{*this, tiles_, marks_, progress_};
  BoardPainter painter_{*this, links_, tiles_, layers_, marks_, fills_, progress_, fit_};
  engine::Ref<TileInput> input_;
};

}  // namespace game
