#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/files/data_folders.h"
#include "engine/image/image_codec.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween_manager.h"
#include "game/ads/analytics_events.h"
#include "game/board/board.h"
#include "game/board/camera_zoom.h"
#include "game/board/palette/bottom_buttons.h"
#include "game/board/palette/number_button.h"
#include "game/board/palette/progress_image_slider.h"
#include "game/board/progress_string.h"
#include "game/board/tile.h"
#include "game/board/tile_layer.h"
#include "game/core/c_utils.h"
#include "game/core/game_state.h"
#include "game/core/item_status.h"
#include "game/core/pref_keys.h"
#include "game/economy/bomb_controller.h"
#include "game/economy/bucket_controller.h"
#include "game/library/game_controller.h"
#include "game/shell/sound.h"
#include "game/shell/timer.h"

// What painting a tile does to the board: counters, meshes, palette, progress, the finished
// number and picture, and the stored progress.
namespace game {

namespace {

constexpr float WIN_MOVE_TIME = 0.3f;
constexpr float WIN_SOUND_DELAY = 0.15f;
constexpr float COMPLETE_WINDOW_DELAY = 0.3f;
constexpr double VIBRATE_INTERVAL = 0.2;

// The palette button of `number`; none when the bar has no such button.
NumberButton* ButtonOf(BottomButtons* bar, int number) {
  if (bar && number >= 1 && number <= static_cast<int>(bar->numButtons.size())) {
    NumberButton* button = bar->numButtons[static_cast<std::size_t>(number - 1)];
    if (button && button->number == number) return button;
  }
  return nullptr;
}

}  // namespace

void Board::PaintTile(Tile* tile) {
  // A tile of an earlier picture (waiting in the pool) is not this board's to count.
  if (!tile || tile->index < 0 || static_cast<std::size_t>(tile->index) >= tiles.size() ||
      tiles[static_cast<std::size_t>(tile->index)] != tile)
    return;
  if (onTilePainted) onTilePainted(*tile);
  hasTilePainted = true;
  tileStatus[static_cast<std::size_t>(tile->index)] = 1;
  journal.Record(static_cast<std::uint32_t>(tile->index), scene().time().time());
  const int left = --numTiles[tile->number];

  if (NumberButton* button = ButtonOf(bottomButtons, tile->number)) {
    button->ChangeValueSlider();
  } else {
    // A missing button must not stop the paint: the board stays right, only the bar lags.
    engine::Log::Error("tile.number = " + std::to_string(tile->number));
    engine::Log::Error("no palette button for number " + std::to_string(tile->number));
  }
  if (auto* slider = ProgressImageSlider::instance.get()) slider->ChangeValueSlider();

  if (left == 0) CompletePainting(tile->number - 1);

  // Left in notPaintedTiles until the next read compacts it, so a paint stays O(1).
  ++notPaintedStale_;
  paintedTiles.push_back(tile);
  if (auto it = std::find(errorTiles.begin(), errorTiles.end(), tile); it != errorTiles.end()) {
    errorTiles.erase(it);
    ClearWrongMark(tile);
    UpdateErrorMesh();
  }

  if (mainLayer) mainLayer->TileChanged(tile->index);
  if (coverLayer) coverLayer->TileChanged(tile->index);
  UnHighlight(tile);

  if (GetSelectedNumber() == -1) FinishPicture();

  // An armed booster turns the tap into a fill, also after the last tile (it then finds nothing).
  auto* bucket = BucketController::instance.get();
  auto* bomb = BombController::instance.get();
  if (bucket && bucket->isSelectedBucket && !bucket->isPaintBucketNow) {
    bucketTask_ = StartTask(CoBucket(tile));
  } else if (bomb && bomb->isSelectedBomb && !bomb->isPaintBombNow) {
    bombTask_ = StartTask(CoBomb(tile));
  }
}

void Board::FinishPicture() {
  AnalyticsEvents::Report("image_end_" + itemStatusPrefKey);

  isGameComplete = true;
  if (eventHandler) eventHandler->SetActive(false);

  journal.KeepOrder();
  if (engine::Prefs* prefs = Store()) {
    prefs->SetString(itemStatusPrefKey, ItemStatus::COMPLETE);
    if (prefs->Save()) journal.Empty();
  }
  UpdateMywork();

  if (auto* controller = GameController::instance.get()) controller->OnComplete(COMPLETE_WINDOW_DELAY, false);

  const float wide = 2 * maxOrthographicSize;
  if (cameraZoom) cameraZoom->maxZoom = wide;
  if (engine::Camera* cam = boardCam.get()) {
    auto& tweens = engine::TweenManager::Of(scene());
    tweens.Float(gameObject(), cam->orthographicSize, wide, WIN_MOVE_TIME,
                 [this](float v) { OnUpdateValue(v); });
    tweens.Move(cam->gameObject(), boardCamOriginalPosition, WIN_MOVE_TIME);
  }
  Timer::Schedule(this, WIN_SOUND_DELAY, [] {
    if (Sound* sound = Sound::instance.get()) sound->Play(Sound::Others::Win, 1);
  });
}

void Board::OnUpdateValue(float value) {
  if (cameraZoom) cameraZoom->zoom = value;
}

void Board::CompletePainting(int index) {
  if (bottomButtons && index >= 0 && index < static_cast<int>(bottomButtons->numButtons.size()))
    if (NumberButton* button = bottomButtons->numButtons[static_cast<std::size_t>(index)])
      button->CompletePainting(true);
  const int s = GetSelectedNumber();
  if (s == -1) {
    if (bottomButtons) bottomButtons->HideSelection();
    return;
  }
  if (bottomButtons) bottomButtons->SetSelectionPosition(s - 1);
  Highlight(s);
}

void Board::PaintErrorTile(Tile* tile) {
  if (!tile) return;
  if (std::find(errorTiles.begin(), errorTiles.end(), tile) == errorTiles.end()) errorTiles.push_back(tile);
  UpdateErrorMesh();
  if (vibrationEnabled) VibrateOnError();
}

void Board::VibrateOnError() {
  const double now = scene().time().time();
  if (now - lastVibrateTime <= VIBRATE_INTERVAL) return;
  if (auto* device = scene().GetService<engine::Device>()) device->Vibrate();
  lastVibrateTime = static_cast<float>(now);
}

void Board::UpdateMywork() {
  const std::string& name = GameState::libraryItemName;
  if (std::find(myWorkItem.begin(), myWorkItem.end(), name) != myWorkItem.end()) return;
  myWorkItem.push_back(name);
  if (engine::Prefs* prefs = Store())
    prefs->SetString(keys::MYWORK_ITEMS, CUtils::BuildStringFromCollection(myWorkItem));
}

void Board::SaveProgress() {
  // Only a board that is open and was painted on has anything new to keep; a left board (reset)
  // must never write over what the home screen did to the picture since.
  if (!loaded_ || isGameComplete) return;
  if (!hasTilePainted) {
    // A thumbnail the disk refused earlier is written at the next save of its picture, painted
    // on or not; the store retries its own writes.
    if (thumbnailPending_) SavePaintingImage();
    return;
  }
  engine::Prefs* prefs = Store();
  if (!prefs) return;
  prefs->SetString(itemStatusPrefKey, ItemStatus::PAINTING);
  UpdateMywork();
  prefs->SetString(progressPrefKey, progress_string::Write(tileStatus));
  journal.KeepOrder();
  // A save the disk refused leaves the journal as it is: it still holds what the store lacks.
  if (prefs->Save()) journal.Empty();
  SavePaintingImage();
}

void Board::SavePaintingImage() {
  if (!colorImage || !grayImage || size <= 0) return;
  const std::string fileName = GameState::libraryItemName + ".png";
  // Picture names of catalogue pictures come from the download: never let one leave the folder.
  if (dataFolder.empty() || !engine::DataFolders::IsPlainFileName(fileName)) {
    engine::Log::Warning("Board: no thumbnail written for \"" + GameState::libraryItemName + "\"");
    return;
  }
  engine::Texture image(size, size);
  std::uint8_t* out = image.MutableData();
  const std::uint8_t* color = colorImage->data();
  const std::uint8_t* gray = grayImage->data();
  for (std::size_t i = 0; i < tilePixel_.size(); ++i) {
    const int x = static_cast<int>(tilePixel_[i] & 0xffff);
    const int y = static_cast<int>(tilePixel_[i] >> 16);
    std::uint8_t* p = out + (static_cast<std::size_t>(y) * size + x) * 4;
    if (i < tileStatus.size() && tileStatus[i] != 0) {
      std::copy_n(color + (static_cast<std::size_t>(y) * colorImage->width() + x) * 4, 4, p);
    } else {
      const std::uint8_t* g = gray + (static_cast<std::size_t>(y) * grayImage->width() + x) * 4;
      const engine::Color c = LightenGray(engine::Color::FromBytes(g[0], g[1], g[2], g[3]));
      p[0] = engine::Color::ToByte(c.r);
      p[1] = engine::Color::ToByte(c.g);
      p[2] = engine::Color::ToByte(c.b);
      p[3] = engine::Color::ToByte(c.a);
    }
  }
  const std::string path = dataFolder + "/" + fileName;
  thumbnailPending_ = !engine::SavePngFile(path, image);
  if (thumbnailPending_)
    failedThumbnails_.insert(GameState::libraryItemName);
  else
    failedThumbnails_.erase(GameState::libraryItemName);
  if (thumbnailPending_)
    engine::Log::Error("Board: could not write the thumbnail " + path +
                       "; it is written again at the next save");
}

void Board::DeleteProgress() {
  // The journal first: a kill after it leaves a finished picture, never a journal of the old
  // painting applied to the new one.
  journal.Discard();
  ProgressJournal::Forget(dataFolder, GameState::libraryItemName);
  engine::Prefs* prefs = Store();
  if (!prefs) return;
  prefs->DeleteKey(itemStatusPrefKey);
  prefs->DeleteKey(progressPrefKey);
  prefs->Save();
}

}  // namespace game
