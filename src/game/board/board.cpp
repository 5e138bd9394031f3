#include "game/board/board.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/box_collider_2d.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "game/ads/c_utils_ads.h"
#include "game/board/board_labels.h"
#include "game/board/board_loader.h"
#include "game/board/board_tile_names.h"
#include "game/board/main_camera.h"
#include "game/board/palette/bottom_buttons.h"
#include "game/board/palette/progress_image_slider.h"
#include "game/board/picture_flow.h"
#include "game/board/progress_string.h"
#include "game/board/tile.h"
#include "game/board/tile_input.h"
#include "game/board/tile_pooler.h"
#include "game/core/game_state.h"
#include "game/core/pref_keys.h"
#include "game/core/scene_store.h"
#include "game/dialogs/dialog_controller.h"
#include "game/dialogs/window_stack.h"
#include "game/economy/bomb_controller.h"
#include "game/economy/bucket_controller.h"
#include "game/economy/help_controller.h"

namespace game {

void Board::AfterAwake() {
  // One collider of the board's size hears the pointer for every tile, one renderer draws every
  // number, and one component names the tiles for scripts: tiles are records, not objects.
  auto* collider = gameObject().GetComponent<engine::BoxCollider2D>();
  if (!collider) collider = &gameObject().AddComponent<engine::BoxCollider2D>();
  collider->SetEnabled(false);
  input_ = gameObject().GetComponent<TileInput>();
  if (!input_) input_ = &gameObject().AddComponent<TileInput>();
  input_->board = this;
  auto* labels = gameObject().GetComponent<BoardLabels>();
  if (!labels) labels = &gameObject().AddComponent<BoardLabels>();
  layers_.SetLabels(labels);
  auto* names = gameObject().GetComponent<BoardTileNames>();
  if (!names) names = &gameObject().AddComponent<BoardTileNames>();
  names->board = this;
}

void Board::OnEnable() {
  Activate();
}

// Hiding the board stops its tasks; a fill cut short this way still ends its booster. Nothing is
// saved when the scene is torn down: that is not a way out a player takes. Closing the app saves
// an open board's progress through the app's quit path, as going to the background does, and a
// killed app keeps only what was saved before.
void Board::OnDisable() {
  fills_.StopFills();
}

void Board::Activate() {
  // Shown again without the reset of leaving (or activated twice): the old tiles would stay on the
  // board as untracked copies under the new ones.
  if (loaded() || !tiles_.empty()) ResetVariables();
  progress_.SetLoaded(false);
  std::string reason;
  if (!BoardLoader::CheckPicture(reason)) {
    engine::Log::Error("Board: \"" + GameState::libraryItemName + "\" not opened: " + reason);
    if (links_.completeArt) links_.completeArt->SetActive(false);
    return;
  }

  // A stroke or pan cut off by leaving the board never got its release: none carries over, or
  // the pointer merely passing over tiles of the next picture would paint them.
  GameState::continuousPaint = false;
  if (MainCamera* mainCam = links_.mainCam.get()) {
    mainCam->isDragLocked = false;
    mainCam->dragging = false;
  }
  layers_.Begin();
  if (links_.completeArt) links_.completeArt->SetActive(false);

  if (engine::Camera* cam = links_.boardCam.get()) {
    engine::Vec3 p = cam->transform().position();
    cam->transform().SetPosition({0, 0, p.z});
  }
  if (links_.mainCam) links_.mainCam->SetEnabled(true);
  transform().SetPosition({0, 0, 0});

  engine::Prefs* prefs = SceneStore(*this);
  marks_.SetVibrationEnabled(prefs &&
                             prefs->GetInt(keys::VIBRATION_ENABLED, keys::VIBRATION_ENABLED_DEFAULT) == 1 &&
                             MainCamera::IsMobile(scene()));

  tiles_.Clear();
  layers_.ForgetHighlight();
  marks_.Forget();
  tiles_.SetPictures(GameState::colorImage.texture, GameState::grayImage.texture);
  progress_.Open();
  if (links_.eventHandler) links_.eventHandler->SetActive(!IsGameComplete());

  progress_.SetLoaded(true);
  fit_.Opened();
  if (IsGameComplete()) {
    progress_.BeginFinished();
    LoadCompleteGame();
    PictureFlow::Complete(scene(), 0, true);
  } else {
    if (auto* help = HelpController::TryInstance()) help->ShowHelpButton();
    if (auto* bucket = BucketController::TryInstance()) bucket->ShowBucketButton();
    if (auto* bomb = BombController::TryInstance()) bomb->ShowBombButton();
    LoadUncompleteGame();
  }
  CUtils::ShowInterstitialAd();
  CUtils::ShowBannerAd();
}

void Board::LoadUncompleteGame() {
  BoardLoader loader(*this, tiles_, links_.tilePooler.get());
  const int count = loader.CountTilePixels();
  loader.PrepareTileLists(count);
  layers_.PrepareTileLists(count);
  tiles_.MutableStatus() = progress_string::Read(progress_.ReadProgress(), static_cast<std::size_t>(count));
  const std::vector<std::uint32_t> restored = progress_.RestoreJournal(tiles_.MutableStatus(), count);
  if (!loader.MakeTiles()) return;

  layers_.BuildLayers();
  const int selected = GetSelectedNumber();
  fit_.LoadPalette(selected);
  fit_.FitBoard();
  layers_.Highlight(selected);
  if (auto* slider = ProgressImageSlider::TryInstance()) slider->EnableSlider();

  if (!restored.empty()) progress_.SaveRestored();

  // Every tile painted already (a store edited, or a save cut between the last tile and the
  // status): the picture is finished here, as it would have been on its last tile.
  if (!tiles_.empty() && selected == -1) {
    engine::Log::Info("Board: every tile of \"" + GameState::libraryItemName +
                      "\" was painted at load; finished");
    painter_.FinishPicture();
  }
}

void Board::LoadCompleteGame() {
  BoardLoader(*this, tiles_, links_.tilePooler.get()).ScanColors();
  fit_.LoadPalette(GetSelectedNumber());
  CUtils::ShowInterstitialAd();
  if (engine::GameObject* art = links_.completeArt.get()) {
    art->SetActive(true);
    if (auto* sprite = art->GetComponent<engine::SpriteRenderer>()) sprite->sprite = GameState::colorImage;
  }
  fit_.FitFinished();
}

void Board::PaintErrorTile(Tile* tile) {
  if (!tile) return;
  marks_.Add(tile);
  layers_.UpdateErrorMesh();
  if (marks_.vibrationEnabled()) marks_.VibrateOnError();
}

void Board::MarkWrongTap(Tile* tile) {
  if (!tile || tile->isPainted || IsGameComplete() || GameState::selectedNumber < 1) return;
  marks_.Mark(tile);
  PaintErrorTile(tile);
}

engine::Vec3 Board::TilePosition(const Tile& tile) const {
  return transform().WorldMatrix().Apply(tiles_.TileLocalPosition(tile));
}

Tile* Board::TileUnder(engine::Vec2 world) const {
  return tiles_.TileUnderLocal(transform().WorldMatrix().Inverse().Apply(world));
}

void Board::ResetVariables() {
  // A fill still running would go on painting pooled tiles; it ends here, and its booster with it.
  fills_.StopFills();
  progress_.End(scene().time().time());
  marks_.Clear();
  layers_.UpdateErrorMesh();
  if (input_) input_->Forget();
  if (auto* collider = gameObject().GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
  // Backwards, so the pool hands them out again in tile order.
  const std::vector<Tile*>& tiles = tiles_.all();
  for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
    Tile* tile = *it;
    if (links_.tilePooler)
      links_.tilePooler->FreeTile(tile);
    else
      tile->board = nullptr;
  }
  if (links_.bottomButtons) links_.bottomButtons->ResetVariables();
  layers_.DestroyLayers();
  tiles_.ReleaseTiles();
  layers_.ForgetHighlight();
  layers_.PrepareTileLists(0);
  marks_.Forget();
  fills_.Clear();
  progress_.Close();
}

void Board::Update() {
  if (auto* input = scene().GetService<engine::Input>()) {
    if (input->BackPressedThisFrame()) {
      // A window or advert over the board takes the back key first (the window stack consumes
      // it before this step), and a dialog closes itself on it: only a bare board is left.
      DialogController* dialogs = DialogController::TryInstance();
      if (!(dialogs && dialogs->IsDialogShowing()) && !WindowStack::Of(scene()).TakeBack())
        PictureFlow::BackHome(scene(), true);
      return;
    }
    for (const engine::WindowEvent& e : input->windowEvents())
      if (e.kind == engine::WindowEventKind::WillEnterBackground) SaveProgress();
    if (input->quitRequested()) SaveProgress();
  }
  if (input_) input_->TouchStep();
  if (!loaded()) return;
  progress_.Tick(scene().time().time());
  fit_.Step();
  if (IsGameComplete()) return;
  engine::Camera* cam = links_.boardCam.get();
  if (!cam) return;
  if (engine::Camera* fixed = links_.fixedCam.get()) fixed->orthographicSize = cam->orthographicSize;
  layers_.UpdateZoom();
}

}  // namespace game
