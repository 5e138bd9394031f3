#include "game/board/board.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/input/box_collider_2d.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "engine/ui/rect_transform.h"
#include "game/board/board_labels.h"
#include "game/board/camera_zoom.h"
#include "game/board/main_camera.h"
#include "game/board/palette/bottom_buttons.h"
#include "game/board/picture_versions.h"
#include "game/board/tile.h"
#include "game/board/tile_input.h"
#include "game/board/tile_pooler.h"
#include "game/core/c_utils.h"
#include "game/core/game_state.h"
#include "game/core/item_status.h"
#include "game/core/picture_name.h"
#include "game/core/platform.h"
#include "game/core/pref_keys.h"
#include "game/core/scene_store.h"
#include "game/dialogs/dialog_controller.h"
#include "game/dialogs/window_stack.h"
#include "game/economy/bomb_controller.h"
#include "game/economy/bucket_controller.h"
#include "game/economy/help_controller.h"
#include "game/library/game_controller.h"
#include "game/tutorial/tutorial_controller.h"

namespace game {

void Board::AfterAwake() {
  // One collider of the board's size hears the pointer for every tile, and one renderer draws
  // every number: tiles are records, not objects.
  auto* collider = gameObject().GetComponent<engine::BoxCollider2D>();
  if (!collider) collider = &gameObject().AddComponent<engine::BoxCollider2D>();
  collider->SetEnabled(false);
  input_ = gameObject().GetComponent<TileInput>();
  if (!input_) input_ = &gameObject().AddComponent<TileInput>();
  input_->board = this;
  labels_ = gameObject().GetComponent<BoardLabels>();
  if (!labels_) labels_ = &gameObject().AddComponent<BoardLabels>();
  labels_->board = this;
  labels_->sortingOrder = tileLook().labelSortingOrder;
}

void Board::OnEnable() {
  Activate();
}

const TileTemplate& Board::tileLook() const {
  static const TileTemplate fallback;
  return tilePooler ? tilePooler->tileTemplate : fallback;
}

// Hiding the board stops its tasks; a fill cut short this way still ends its booster.
void Board::OnDisable() {
  StopFills();
}

// Nothing is saved here: tearing the scene down is not a way out a player takes. Closing the app
// saves an open board's progress through the app's quit path, as going to the background does,
// and a killed app keeps only what was saved before.
void Board::OnDestroy() {}

engine::Prefs* Board::Store() const {
  return SceneStore(*this);
}

void Board::Activate() {
  // Shown again without the reset of leaving (or activated twice): the old tiles would stay on the
  // board as untracked copies under the new ones.
  if (loaded_ || !tiles.empty()) ResetVariables();
  loaded_ = false;
  std::string reason;
  if (!CheckPicture(reason)) {
    engine::Log::Error("Board: \"" + GameState::libraryItemName + "\" not opened: " + reason);
    if (completeArt) completeArt->SetActive(false);
    return;
  }

  dataTiles.clear();
  // A stroke or pan cut off by leaving the board never got its release: none carries over, or
  // the pointer merely passing over tiles of the next picture would paint them.
  GameState::continuousPaint = false;
  if (mainCam) {
    mainCam->isDragLocked = false;
    mainCam->dragging = false;
  }
  zoom = -1;
  labelsKnown_ = false;
  // Shown at load, as a tile's number is, until the first zoom step decides.
  labelsVisible_ = true;
  if (labels_) {
    labels_->Forget();
    labels_->sortingOrder = tileLook().labelSortingOrder;
  }
  hasTilePainted = false;
  isGameComplete = false;
  if (completeArt) completeArt->SetActive(false);

  if (engine::Camera* cam = boardCam.get()) {
    engine::Vec3 p = cam->transform().position();
    cam->transform().SetPosition({0, 0, p.z});
  }
  if (mainCam) mainCam->SetEnabled(true);
  transform().SetPosition({0, 0, 0});

  engine::Prefs* prefs = Store();
  vibrationEnabled = prefs && prefs->GetInt(keys::VIBRATION_ENABLED, keys::VIBRATION_ENABLED_DEFAULT) == 1 &&
                     MainCamera::IsMobile(scene());

  tiles.clear();
  numTiles.clear();
  colors.clear();
  paintedTiles.clear();
  notPaintedTiles.clear();
  notPaintedStale_ = 0;
  beingHighlights.clear();
  errorTiles.clear();
  tileStatus.clear();

  myWorkItem = PictureName::ReadList(keys::MYWORK_ITEMS);

  colorImage = GameState::colorImage.texture;
  grayImage = GameState::grayImage.texture;
  size = colorImage->width();

  progressPrefKey = keys::GameProgress(GameState::libraryItemName);
  itemStatusPrefKey = keys::ItemStatus(GameState::libraryItemName);
  // Progress painted on an older drawing of a redrawn picture would be laid over the wrong tiles.
  if (prefs)
    if (const auto* versions = scene().GetService<PictureVersions>())
      versions->ResetIfRedrawn(*prefs, dataFolder, GameState::libraryItemName);

  isGameComplete = prefs && prefs->GetString(itemStatusPrefKey) == ItemStatus::COMPLETE;
  // A picture in progress whose thumbnail never reached the disk (a full disk at its last save).
  std::error_code missing;
  thumbnailPending_ =
      !isGameComplete && prefs && prefs->GetString(itemStatusPrefKey) == ItemStatus::PAINTING &&
      !dataFolder.empty() &&
      (failedThumbnails_.count(GameState::libraryItemName) > 0 ||
       !std::filesystem::exists(dataFolder + "/" + GameState::libraryItemName + ".png", missing));
  if (eventHandler) eventHandler->SetActive(!isGameComplete);

  loaded_ = true;
  refitPending_ = false;
  if (const auto* screen = scene().GetService<engine::Screen>()) {
    fittedWidth_ = screen->width;
    fittedHeight_ = screen->height;
  }
  if (isGameComplete) {
    // A journal left by a kill between the last tile and its save has nothing to add.
    journal.Begin(dataFolder, GameState::libraryItemName, 0, true);
    LoadCompleteGame();
    if (auto* controller = GameController::instance.get()) controller->OnComplete(0, true);
  } else {
    if (auto* help = HelpController::instance.get()) help->ShowHelpButton();
    if (auto* bucket = BucketController::instance.get()) bucket->ShowBucketButton();
    if (auto* bomb = BombController::instance.get()) bomb->ShowBombButton();
    LoadUncompleteGame();
  }
  CUtils::ShowInterstitialAd();
  CUtils::ShowBannerAd();
}

DataTiles* Board::GetDataTiles(int number) {
  return const_cast<DataTiles*>(std::as_const(*this).GetDataTiles(number));
}

const DataTiles* Board::GetDataTiles(int number) const {
  for (const DataTiles& d : dataTiles)
    if (d.Number == number) return &d;
  return nullptr;
}

int Board::GetCountNotPaintedTiles(int number) const {
  auto it = numTiles.find(number);
  return it == numTiles.end() ? 0 : it->second;
}

std::vector<Tile*>& Board::GetNotPaintedTiles() {
  CompactNotPainted();
  return notPaintedTiles;
}

void Board::CompactNotPainted() {
  if (notPaintedStale_ == 0) return;
  std::erase_if(notPaintedTiles, [](const Tile* t) { return t->isPainted; });
  notPaintedStale_ = 0;
}

std::vector<int> Board::GetCompletePainting() const {
  std::vector<int> complete;
  for (int n = 1; n <= static_cast<int>(colors.size()); ++n)
    // A number finished in play keeps its entry at 0; one finished before the load has none.
    if (GetCountNotPaintedTiles(n) == 0) complete.push_back(n);
  return complete;
}

int Board::GetSelectedNumber() const {
  const int k = static_cast<int>(colors.size());
  for (const auto& [number, count] : numTiles)
    if (number >= 1 && number <= k && count != 0) return number;
  return -1;
}

std::vector<engine::Vec3> Board::UnpaintedTilePositions(int number) const {
  std::vector<engine::Vec3> positions;
  // The list may still hold tiles painted since it was last compacted.
  for (const Tile* tile : notPaintedTiles)
    if (!tile->isPainted && tile->number == number) positions.push_back(TilePosition(*tile));
  return positions;
}

BottomInfo Board::GetBottomInfo() const {
  const float w = mainCanvasTr ? mainCanvasTr->rect().width : 720.0f;
  const float h = mainCanvasTr ? mainCanvasTr->rect().height : 1280.0f;
  const int k = static_cast<int>(colors.size());
  BottomInfo info;
  info.vertical = paletteAtSide;
  info.width = paletteAtSide ? (h - clearAbove) / 6 : w / 6;
  info.cellSize = info.width;
  info.column = 1;
  info.row = std::min(k, 1);
  info.numGrids = info.row > 0 ? (k + info.row - 1) / info.row : 0;
  return info;
}

void Board::AddUnpaintedTile(Tile* tile) {
  ++numTiles[tile->number];
}

Tile* Board::TileAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= size || y >= size || grid_.empty()) return nullptr;
  const int index = grid_[static_cast<std::size_t>(y) * size + x];
  return index < 0 ? nullptr : tiles[static_cast<std::size_t>(index)];
}

bool Board::IsHighlighted(const Tile& tile) const {
  return tile.board == this && tile.lifted;
}

engine::Vec3 Board::TileLocalPosition(const Tile& tile) const {
  return {(static_cast<float>(tile.x) + 0.5f) * Tile::size, (static_cast<float>(tile.y) + 0.5f) * Tile::size,
          IsHighlighted(tile) ? -1.0f : 0.0f};
}

engine::Vec3 Board::TilePosition(const Tile& tile) const {
  return transform().WorldMatrix().Apply(TileLocalPosition(tile));
}

Tile* Board::TileUnder(engine::Vec2 world) const {
  return TileUnderLocal(transform().WorldMatrix().Inverse().Apply(world));
}

Tile* Board::TileUnderLocal(engine::Vec2 local) const {
  const float fx = local.x / Tile::size, fy = local.y / Tile::size;
  const int x = static_cast<int>(std::floor(fx)), y = static_cast<int>(std::floor(fy));
  // On an edge the tiles on both sides are candidates (the highlighted one wins, else the one
  // beyond the edge); elsewhere the one tile there.
  Tile* best = nullptr;
  for (int dx = (fx == static_cast<float>(x) ? -1 : 0); dx <= 0; ++dx)
    for (int dy = (fy == static_cast<float>(y) ? -1 : 0); dy <= 0; ++dy) {
      Tile* t = TileAt(x + dx, y + dy);
      if (!t || t->isPainted) continue;
      if (!best || (IsHighlighted(*t) && !IsHighlighted(*best))) best = t;
    }
  return best;
}

int Board::ElementUnder(engine::Vec2 local) const {
  const Tile* tile = TileUnderLocal(local);
  return tile ? tile->index : -1;
}

engine::NamedElements::Element Board::ElementAt(int index) const {
  const Tile& tile = *tiles[static_cast<std::size_t>(index)];
  Element e;
  e.name = "Tile_" + std::to_string(tile.x) + "_" + std::to_string(tile.y);
  e.activeSelf = !tile.isPainted;
  e.localPosition = TileLocalPosition(tile);
  e.localRect = engine::Rect{-Tile::size * 0.5f, -Tile::size * 0.5f, Tile::size, Tile::size};
  e.text = std::to_string(tile.number);
  return e;
}

// "Tile_X_Y": the tile of picture pixel (X, Y).
int Board::FindElement(std::string_view name) const {
  if (!name.starts_with("Tile_")) return -1;
  name.remove_prefix(5);
  const auto bar = name.find('_');
  if (bar == std::string_view::npos) return -1;
  int x = 0, y = 0;
  const auto [xEnd, xError] = std::from_chars(name.data(), name.data() + bar, x);
  const auto [yEnd, yError] = std::from_chars(name.data() + bar + 1, name.data() + name.size(), y);
  if (xError != std::errc{} || yError != std::errc{} || xEnd != name.data() + bar ||
      yEnd != name.data() + name.size())
    return -1;
  // Only the name the tile goes by: no leading zeros or signs.
  if (std::to_string(x) + "_" + std::to_string(y) != name) return -1;
  const Tile* tile = TileAt(x, y);
  return tile ? tile->index : -1;
}

void Board::RefitToScreen() {
  engine::Camera* cam = boardCam.get();
  if (!cam || !loaded_) return;
  const float oldMax = maxOrthographicSize;
  const engine::Vec3 oldOrigin = boardCamOriginalPosition;
  const engine::Vec3 position = cam->transform().position();
  const float oldSize = cam->orthographicSize;
  // Turned between portrait and landscape: the palette moves between the bottom row and the
  // side column, rebuilt from the counts of now, with the selection kept.
  if (bottomButtons && bottomButtons->vertical() != paletteAtSide && !colors.empty()) {
    const int kept = GameState::selectedNumber;
    const int selected = !isGameComplete && GetCountNotPaintedTiles(kept) > 0 ? kept : GetSelectedNumber();
    LoadPalette(selected);
  }
  // A finished picture is fitted without the palette's margin, and may stand zoomed out to twice
  // the fit (its winning view).
  PlaceCamera(isGameComplete ? 0 : playMargin);
  const float ratio = oldMax > 0 ? maxOrthographicSize / oldMax : 1.0f;
  const float widest = (isGameComplete ? 2 : 1) * maxOrthographicSize;
  const float fitted = std::clamp(oldSize * ratio, std::min(minOrthographicSize, widest), widest);
  cam->orthographicSize = fitted;
  const engine::Vec3 pan = position - oldOrigin;
  cam->transform().SetPosition(
      {boardCamOriginalPosition.x + pan.x * ratio, boardCamOriginalPosition.y + pan.y * ratio, position.z});
  if (cameraZoom) {
    cameraZoom->minZoom = minOrthographicSize;
    cameraZoom->maxZoom = std::max(maxOrthographicSize, cameraZoom->maxZoom * ratio);
    cameraZoom->zoom = fitted;
  }
  if (engine::Camera* fixed = fixedCam.get()) fixed->orthographicSize = fitted;
  engine::Log::Info("board: refitted to " + std::to_string(fittedWidth_) + "x" +
                    std::to_string(fittedHeight_));
}

void Board::ResetVariables() {
  // A fill still running would go on painting pooled tiles; it ends here, and its booster with it.
  StopFills();
  journal.End(scene().time().time());
  ClearWrongMarks();
  touchedTile_ = nullptr;
  if (input_) input_->Forget();
  if (auto* collider = gameObject().GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
  // Backwards, so the pool hands them out again in tile order.
  for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
    Tile* tile = *it;
    if (tilePooler)
      tilePooler->FreeTile(tile);
    else
      tile->board = nullptr;
  }
  if (bottomButtons) bottomButtons->ResetVariables();
  for (engine::Ref<engine::GameObject>* layer : {&mainObject, &coverObject, &highlightObject, &errorObject}) {
    if (engine::GameObject* object = layer->get()) {
      // Hidden at once: destruction waits for the end of the frame, and a replay builds new
      // layers in the same frame.
      object->SetActive(false);
      scene().Destroy(*object);
    }
    layer->reset();
  }
  mainLayer = nullptr;
  coverLayer = nullptr;
  highlightMesh.reset();
  errorMesh.reset();
  tiles.clear();
  paintedTiles.clear();
  notPaintedTiles.clear();
  notPaintedStale_ = 0;
  beingHighlights.clear();
  errorTiles.clear();
  paintBucketTiles.clear();
  bombTiles.clear();
  grid_.clear();
  highlightSlot_.clear();
  highlightHidden_ = 0;
  // Saved by the caller before the reset: nothing of this board may be written again later.
  hasTilePainted = false;
  loaded_ = false;
}

void Board::Update() {
  if (auto* input = scene().GetService<engine::Input>()) {
    if (input->BackPressedThisFrame()) {
      // A window or advert over the board takes the back key first (the window stack consumes
      // it before this step), and a dialog closes itself on it: only a bare board is left.
      DialogController* dialogs = DialogController::instance.get();
      if (!(dialogs && dialogs->IsDialogShowing()) && !WindowStack::Of(scene()).TakeBack())
        if (auto* controller = GameController::instance.get()) controller->OnMainBackClick(true);
      return;
    }
    for (const engine::WindowEvent& e : input->windowEvents())
      if (e.kind == engine::WindowEventKind::WillEnterBackground) SaveProgress();
    if (input->quitRequested()) SaveProgress();
  }
  if (touchedTile_) {
    touchedTile_->TouchStep();
    if (!touchedTile_->isTouch) touchedTile_ = nullptr;
  }
  if (!loaded_) return;
  journal.Tick(scene().time().time());
  if (const auto* screen = scene().GetService<engine::Screen>()) {
    // Laid out for the new size at the end of this frame; fitted to it in the next.
    if (refitPending_) {
      refitPending_ = false;
      RefitToScreen();
    }
    if (screen->width != fittedWidth_ || screen->height != fittedHeight_) {
      fittedWidth_ = screen->width;
      fittedHeight_ = screen->height;
      refitPending_ = true;
    }
  }
  if (isGameComplete) return;
  engine::Camera* cam = boardCam.get();
  if (!cam) return;
  if (engine::Camera* fixed = fixedCam.get()) fixed->orthographicSize = cam->orthographicSize;
  UpdateZoom();
}

}  // namespace game
