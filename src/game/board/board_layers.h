#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine

namespace game {

class Board;
class BoardFit;
class BoardLabels;
struct BoardLinks;
class Tile;
class TileLayer;
class TileStore;
class WrongMarks;

// The board's layers (children of the board, built once per load) and its numbers:
//   "Main Tiles"      order 0  every tile, full size: painted colour, else backColor (TileLayer)
//   "Cover Tiles"     order 1  every tile, 0.95 (gap >= 1 px): unpainted gray faded to white by zoom,
//                              painted clear (TileLayer)
//   "Highlight Tiles" order 2  beingHighlights, as the cover: highlight1 -> highlight2 by zoom
//   "Error Tiles"     order 4  the marked tiles, full size: their mark's colour
// Tile numbers draw at order 3, above cover and highlight (BoardLabels, on the board itself). It
// also keeps the zoom fraction that colours the cover and the highlight and shows the numbers.
class BoardLayers {
 public:
  BoardLayers(Board& board, const BoardLinks& links, TileStore& tiles, const BoardFit& fit,
              const WrongMarks& marks)
      : board_(board), links_(links), tiles_(tiles), fit_(fit), marks_(marks) {}

  // The board's label renderer (made when the board awakes).
  void SetLabels(BoardLabels* labels);
  BoardLabels* labels() const;
  // A picture opens: the first frame runs the zoom update, the numbers show until it decides.
  void Begin();
  // One highlight place per tile of the picture.
  void PrepareTileLists(int count);
  void BuildLayers();
  // The board is left: the layers go, the highlight is emptied.
  void DestroyLayers();
  // The highlight forgotten as it is (a new board, after a reset left it empty).
  void ForgetHighlight() { beingHighlights_.clear(); }

  void Highlight(int number);
  void UnHighlight(Tile* tile);
  void UpdateHighlightMesh();
  void UpdateErrorMesh();
  void UpdateNotPaintedTiles();
  // Every frame of an unfinished board: the zoom fraction of the board camera, and what it
  // colours when it moved.
  void UpdateZoom();

  // The zoom fraction: 0 fully zoomed out, 1 fully in, -1 before the first frame of a board.
  float zoom() const { return zoom_; }
  // The colour between unpainted tiles (backColor; darker in high contrast), and whether numbers
  // show at a zoom fraction and orthographic size (earlier with larger numbers): board_options.cpp.
  engine::Color OutlineColor() const;
  bool LabelsShowAt(float zoomFraction, float orthographicSize) const;
  // Whether the numbers show at this zoom: as the zoom step decided, and before a board's first
  // step as the camera stands (a picture's first frame is drawn before its first step, and a large
  // picture fitted shows no numbers).
  bool labelsVisible() const;
  // The unpainted tiles of the selected number. Compacted lazily: until the next rebuild it may
  // still list tiles painted since (isPainted set), whose quads are cleared at once.
  const std::vector<Tile*>& beingHighlights() const { return beingHighlights_; }
  TileLayer* mainLayer() const { return mainLayer_; }
  TileLayer* coverLayer() const { return coverLayer_; }
  const std::shared_ptr<engine::Mesh>& highlightMesh() const { return highlightMesh_; }
  const std::shared_ptr<engine::Mesh>& errorMesh() const { return errorMesh_; }
  // The four layer objects (none before a load), main, cover, highlight, error.
  std::array<engine::GameObject*, 4> objects() const;

 private:
  engine::GameObject& CreateMeshObject(const char* name, int sortingOrder);
  engine::GameObject& CreateTileLayer(const char* name, int sortingOrder, bool cover, TileLayer*& layer);
  void FillQuads(engine::Mesh& mesh, const std::vector<Tile*>& list, float tileSizeCoef);
  void SetLabelsVisible(bool visible);
  // The zoom fraction of the board camera now; none without a camera.
  std::optional<float> CameraFraction() const;
  void CompactHighlight();
  void RecolorHighlight();
  // The scale of the highlight's quads at the board camera's zoom (ShrunkQuadScale).
  float HighlightScale() const;

  Board& board_;
  const BoardLinks& links_;
  TileStore& tiles_;
  const BoardFit& fit_;
  const WrongMarks& marks_;
  engine::Ref<engine::GameObject> mainObject_, coverObject_, highlightObject_, errorObject_;
  // Plain, as hot data: every paint reaches them. They live on children of the board's object,
  // made and dropped (with these pointers) by Clear and BuildLayers.
  TileLayer *mainLayer_ = nullptr, *coverLayer_ = nullptr;
  std::shared_ptr<engine::Mesh> highlightMesh_, errorMesh_;
  std::vector<Tile*> beingHighlights_;
  // Where each tile sits in beingHighlights_ (-1: not there), so removing one is O(1).
  std::vector<int> highlightSlot_;
  int highlightHidden_ = 0;
  // The highlight's quads follow the cover's gap at the zoom they were made for.
  float highlightScale_ = 0;
  float zoom_ = -1;
  bool labelsVisible_ = false;
  bool labelsKnown_ = false;
  engine::Ref<BoardLabels> labels_;
};

}  // namespace game
