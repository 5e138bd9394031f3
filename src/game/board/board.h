#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/named_elements.h"
#include "engine/core/ref.h"
#include "engine/image/texture.h"
#include "engine/math/vec.h"
#include "engine/task/task.h"
#include "game/board/bottom_info.h"
#include "game/board/data_tiles.h"
#include "game/board/journal/progress_journal.h"
#include "game/board/tile_pooler.h"
#include "game/shell/singleton.h"

namespace engine {
class Camera;
class GameObject;
class Mesh;
class MeshRenderer;
class RectTransform;
class Prefs;
}  // namespace engine

namespace game {

class BoardLabels;
class BottomButtons;
class CameraZoom;
class MainCamera;
class Tile;
class TileInput;
class TileLayer;

// The colouring board: turns the picture in GameState into numbered tiles (records it owns, see
// Tile), draws them with two tile layers, two meshes and one label renderer, hears the pointer through one
// collider of its size, keeps the counters the palette, the progress bar and the boosters read, paints,
// finishes numbers and the picture, and saves the progress. One object serves every picture: Activate builds,
// ResetVariables empties.
//
// Layers (children of the board, built once per load):
//   "Main Tiles"      order 0  every tile, full size: painted colour, else backColor (TileLayer)
//   "Cover Tiles"     order 1  every tile, 0.95 (gap >= 1 px): unpainted gray faded to white by zoom,
//                              painted clear (TileLayer)
//   "Highlight Tiles" order 2  beingHighlights, as the cover: highlight1 -> highlight2 by zoom
//   "Error Tiles"     order 4  errorTiles, full size: errorColor
// Tile numbers draw at order 3, above cover and highlight (BoardLabels, on the board itself).
// Scripts find each tile as "Tile_X_Y" under the board (NamedElements): active while unpainted.
class Board : public Singleton<Board>, public engine::NamedElements {
 public:
  // Scene references, set by the scene builder before the board is activated.
  engine::Color backColor{0.78f, 0.78f, 0.8f, 1};
  engine::Ref<engine::Camera> boardCam;
  engine::Ref<engine::Camera> fixedCam;
  BottomButtons* bottomButtons = nullptr;
  engine::Ref<engine::GameObject> eventHandler;
  MainCamera* mainCam = nullptr;
  TilePooler* tilePooler = nullptr;
  engine::Ref<engine::GameObject> completeArt;
  engine::Ref<engine::RectTransform> mainCanvasTr;
  CameraZoom* cameraZoom = nullptr;
  // The persistent data folder, where the progress thumbnails go.
  std::string dataFolder;

  // Picture.
  std::shared_ptr<engine::Texture> colorImage, grayImage;
  int size = 0;

  // Tiles.
  // notPaintedTiles and beingHighlights are compacted lazily: until the next read through
  // GetNotPaintedTiles or the next highlight rebuild they may still list tiles painted since
  // (isPainted set). A painted tile's highlight quad is cleared at once, so what is drawn is exact.
  std::vector<Tile*> tiles, paintedTiles, notPaintedTiles, beingHighlights, errorTiles;
  std::vector<int> tileStatus;
  std::map<int, int> numTiles;
  std::vector<engine::Color> colors;
  std::vector<DataTiles> dataTiles;

  // Stored-value keys.
  std::string progressPrefKey, itemStatusPrefKey;
  std::vector<std::string> myWorkItem;

  // Flags.
  bool isGameComplete = false, hasTilePainted = false, vibrationEnabled = false, isTestBomb = false;

  // Geometry.
  float boardSize = 0;
  float minOrthographicSize = 0.8f;
  float maxOrthographicSize = 0;
  float markedOrthographicSize = 2.6f;
  engine::Vec3 boardCamOriginalPosition;
  float zoom = -1;

  // Layers.
  engine::Ref<engine::GameObject> mainObject, coverObject, highlightObject, errorObject;
  TileLayer *mainLayer = nullptr, *coverLayer = nullptr;
  std::shared_ptr<engine::Mesh> highlightMesh, errorMesh;

  // Fills.
  std::vector<Tile*> paintBucketTiles, bombTiles;
  std::vector<engine::Vec2> positionBombTiles;

  float lastVibrateTime = -2147483648.0f;

  // The painting since the last save, kept so that a crash loses at most half a second of it.
  ProgressJournal journal;
  // Told of every paint before any of it reaches a file (the last tile stores the finished picture
  // within the same call): scripts log their paints from here, so a log cut short by a kill still
  // names every tile that the store or the journal holds.
  std::function<void(const Tile&)> onTilePainted;

  // Pictures above this side are refused: the board is built for at most 256 x 256 tiles.
  static constexpr int MAX_PICTURE_SIZE = 256;
  // Pictures with more colours are refused: a palette of thousands of numbers cannot be played.
  static constexpr int MAX_COLORS = 1000;
  static int CountColors(const engine::Texture& color, int stopAt);

  // Builds the board from GameState (runs at every activation; also called again for a replay).
  void Activate();

  DataTiles* GetDataTiles(int number);
  const DataTiles* GetDataTiles(int number) const;
  std::vector<DataTiles>& GetAllDataTiles() { return dataTiles; }
  const std::vector<DataTiles>& GetAllDataTiles() const { return dataTiles; }
  // The unpainted tiles in tile order. Read it through here: painting leaves painted tiles in the
  // field until the next read compacts it, so that painting one tile stays O(1) (which is why this
  // one query is not const).
  std::vector<Tile*>& GetNotPaintedTiles();
  int GetCountNotPaintedTiles(int number) const;
  // World positions of the unpainted tiles of `number`, in tile order.
  std::vector<engine::Vec3> UnpaintedTilePositions(int number) const;
  std::vector<int> GetCompletePainting() const;
  int GetSelectedNumber() const;
  BottomInfo GetBottomInfo() const;
  void AddUnpaintedTile(Tile* tile);
  void ResetVariables();
  void EnableTestBomb() { isTestBomb = true; }
  // Fits the camera to a new screen size: the zoom and the pan keep their share of the fit, inside
  // the new limits. Runs by itself the frame after the screen changes size.
  void RefitToScreen();

  // Layers.
  void Highlight(int number);
  void UnHighlight(Tile* tile);
  void UpdateHighlightMesh();
  void UpdateErrorMesh();
  void UpdateNotPaintedTiles();

  // Painting.
  void PaintTile(Tile* tile);
  void CompletePainting(int index);
  void PaintErrorTile(Tile* tile);
  // A tap on an unpainted tile of another number: marks it wrong (board_wrong_mark.cpp).
  void MarkWrongTap(Tile* tile);
  static constexpr int MAX_WRONG_MARKS = 20;
  void VibrateOnError();
  void SaveProgress();
  void SavePaintingImage();
  void UpdateMywork();
  void DeleteProgress();
  void OnUpdateValue(float value);

  // Fills.
  engine::Task CoBucket(Tile* tile);
  engine::Task CoBomb(Tile* tile);
  void AddBombTiles(float x0, float y0);

  // The tile at picture pixel (x, y), or none (no tile there, or outside the picture).
  Tile* TileAt(int x, int y) const;
  // The unpainted tile the pointer at this world point reaches, or none. On a shared edge the
  // highlighted tile wins, as it stands nearer the camera.
  Tile* TileUnder(engine::Vec2 world) const;
  // Where a tile stands: its centre, in front (z -1) while it is highlighted.
  engine::Vec3 TileLocalPosition(const Tile& tile) const;
  engine::Vec3 TilePosition(const Tile& tile) const;
  bool IsHighlighted(const Tile& tile) const;
  // The colour of a tile's number (red while it carries the wrong-number mark) and of its mark.
  engine::Color LabelColor(const Tile& tile) const;
  engine::Color ErrorColor(const Tile& tile) const;
  // Whether the numbers show at this zoom.
  bool labelsVisible() const { return labelsVisible_; }
  // The tiles' shared look (the pool's template, or the default one without a pool).
  const TileTemplate& tileLook() const;
  BoardLabels* labels() const { return labels_; }

  int ElementCount() const override { return static_cast<int>(tiles.size()); }
  Element ElementAt(int index) const override;
  int FindElement(std::string_view name) const override;
  int ElementUnder(engine::Vec2 local) const override;
  // The one tile whose touch step must run each frame (see Tile).
  void SetTouchedTile(Tile* tile) { touchedTile_ = tile; }
  // The batch size of a bucket fill for `unpainted` unpainted tiles in the picture.
  static int BucketBatchSize(int unpainted);
  // Whether the last Activate opened a board (false: the picture was refused).
  bool loaded() const { return loaded_; }
  // The gray pixel moved 30 % of the way to opaque white: how an unpainted tile looks zoomed out.
  static engine::Color LightenGray(engine::Color g) { return g + (engine::Color::White() - g) * 0.3f; }
  // Canvas units kept free above the palette while a picture is being painted (the booster row).
  static constexpr float PLAY_MARGIN = 120;
  // The share of the screen's width the fitted board keeps clear at either side.
  static constexpr float SIDE_MARGIN = 0.04f;
  // The space the board is fitted into, in canvas units: `playMargin` above the palette (the booster
  // strip; none for a finished picture) and `clearAbove` under the top edge (the top bar). The
  // screen sets them to its solid bars, so at the fit no tile lies under either.
  float playMargin = PLAY_MARGIN;
  float clearAbove = 0;
  // A landscape screen: the palette stands as a column at the side, six cells in the height under
  // the top bar, and the board's camera covers only the space beside it (set by the screen).
  bool paletteAtSide = false;
  // Bomb area: the midpoint circle of this radius, in tiles.
  static constexpr int BOMB_RADIUS = 10;

 protected:
  void AfterAwake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool CheckPicture(std::string& reason) const;
  engine::Prefs* Store() const;
  void CompactNotPainted();
  void StopFills();
  struct TileScan;
  void LoadUncompleteGame();
  std::string ReadProgress() const;
  std::vector<std::uint32_t> RestoreJournal(int count);
  int CountTilePixels() const;
  void PrepareTileLists(int count);
  bool MakeTile(int x, int y, TileScan& scan);
  int NumberOf(std::uint32_t key, engine::Color color, TileScan& scan);
  void LoadPalette(int selected);
  void FitBoard();
  void LoadCompleteGame();
  void ScanColors();
  void BuildLayers();
  engine::GameObject& CreateMeshObject(const char* name, int sortingOrder);
  engine::GameObject& CreateTileLayer(const char* name, int sortingOrder, bool cover, TileLayer*& layer);
  void FillQuads(engine::Mesh& mesh, const std::vector<Tile*>& list, float tileSizeCoef);
  void PlaceCamera(float availExtra);
  void UpdateZoom();
  void SetLabelsVisible(bool visible);
  Tile* TileUnderLocal(engine::Vec2 local) const;
  void FinishPicture();
  void CompactHighlight();
  void ClearWrongMark(Tile* tile);
  void ClearWrongMarks();
  void RecolorHighlight();
  // The scale of the highlight's quads at the board camera's zoom (ShrunkQuadScale).
  float HighlightScale() const;

  // Tile index by pixel (y * size + x; -1: no tile), for the bomb and scripts.
  std::vector<int> grid_;
  // Pixel of each tile by index, so the thumbnail is made from the pictures and tileStatus alone
  // (it is also written while the scene is torn down, when tiles may be gone).
  std::vector<std::uint32_t> tilePixel_;
  // Entries of notPaintedTiles painted since the list was last compacted.
  int notPaintedStale_ = 0;
  engine::TaskId bucketTask_, bombTask_;
  // A fill has started and not reached its end: a fill cut short (the board left or hidden) must
  // still end its booster, or the booster would count as filling for good and block every tap.
  bool bucketFilling_ = false, bombFilling_ = false;
  // Where each tile sits in notPaintedTiles / beingHighlights (-1: not there), so removing one
  // is O(1) for the highlight and O(shift) for notPaintedTiles.
  std::vector<int> highlightSlot_;
  int highlightHidden_ = 0;
  // The highlight's quads follow the cover's gap at the zoom they were made for.
  float highlightScale_ = 0;
  bool labelsVisible_ = false;
  bool labelsKnown_ = false;
  Tile* touchedTile_ = nullptr;
  // The colour of each wrong-number mark (the number selected when it was made).
  std::vector<std::pair<const Tile*, engine::Color>> markColors_;
  TileInput* input_ = nullptr;
  BoardLabels* labels_ = nullptr;
  bool loaded_ = false;
  // The screen size the camera was last fitted to, and a change waiting for the layout to follow it.
  int fittedWidth_ = 0, fittedHeight_ = 0;
  bool refitPending_ = false;
  // The open picture's thumbnail is missing or failed to write: the next save writes it. Pictures
  // whose thumbnail the disk refused this session are remembered (their old file may still be there).
  bool thumbnailPending_ = false;
  std::set<std::string> failedThumbnails_;
  // Stamp per tile index for the bomb's one-of-each test, so no per-call clearing is needed.
  std::vector<std::uint32_t> bombStamp_;
  std::uint32_t bombStampValue_ = 0;
};

}  // namespace game
