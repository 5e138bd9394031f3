/*
 * Carries one painted tile through the board: progress and counts first, then the palette, the
 * wrong marks and the layers. The counts in the tile store steer the rest: a number that runs out
 * goes to CompletePainting, and a selected number of -1 leads to FinishPicture. An armed booster
 * is looked at last, when the tapped tile is already fully painted. The palette, camera zoom and
 * event handler links may each be absent, and then only their own step is skipped.
 */
#include "game/board/board_painter.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "game/ads/analytics_events.h"
#include "game/board/board.h"
#include "game/board/board_fills.h"
#include "game/board/board_fit.h"
#include "game/board/board_layers.h"
#include "game/board/board_links.h"
#include "game/board/board_progress.h"
#include "game/board/camera_zoom.h"
#include "game/board/palette/bottom_buttons.h"
#include "game/board/palette/number_button.h"
#include "game/board/palette/progress_image_slider.h"
#include "game/board/picture_flow.h"
#include "game/board/tile.h"
#include "game/board/tile_layer.h"
#include "game/board/tile_store.h"
#include "game/board/wrong_marks.h"
#include "game/economy/bomb_controller.h"
#include "game/economy/bucket_controller.h"
#include "game/shell/sound.h"
#include "game/shell/timer.h"

// What painting a tile does to the board: counters, layers, palette, progress, the finished
// number and picture.
namespace game {

namespace {

constexpr float WIN_MOVE_TIME = 0.3f;
constexpr float WIN_SOUND_DELAY = 0.15f;
constexpr float COMPLETE_WINDOW_DELAY = 0.3f;

// The palette button of `number`; none when the bar has no such button.
NumberButton* ButtonOf(BottomButtons* bar, int number) {
  // Numbers start at 1 and slots at 0, so number 3 is looked up in slot 2. The button's own number
  // must match too, or a bar in another order would hand back the wrong button.
  if (bar && number >= 1 && number <= static_cast<int>(bar->numButtons.size())) {
    NumberButton* button = bar->numButtons[static_cast<std::size_t>(number - 1)].get();
    if (button && button->number == number) return button;
  }
  return nullptr;
}

}  // namespace

void BoardPainter::PaintTile(Tile* tile) {
  // A tile of an earlier picture (waiting in the pool) is not this board's to count.
  if (!tiles_.Holds(tile)) return;
  progress_.TilePainted(*tile, board_.scene().time().time());
  const int left = tiles_.CountPainted(*tile);

  if (NumberButton* button = ButtonOf(links_.bottomButtons.get(), tile->number)) {
    button->ChangeValueSlider();
  } else {
    // A missing button must not stop the paint: the board stays right, only the bar lags.
    engine::Log::Error("tile.number = " + std::to_string(tile->number));
    engine::Log::Error("no palette button for number " + std::to_string(tile->number));
  }
  if (auto* slider = ProgressImageSlider::TryInstance()) slider->ChangeValueSlider();

  // Zero is reached by the last tile of this number only; number 5 is passed on as index 4.
  if (left == 0) CompletePainting(tile->number - 1);

  tiles_.MovePainted(tile);
  // The error mesh is rebuilt only if this tile really carried a wrong mark.
  if (marks_.Remove(tile)) layers_.UpdateErrorMesh();

  if (TileLayer* main = layers_.mainLayer()) main->TileChanged(tile->index);
  if (TileLayer* cover = layers_.coverLayer()) cover->TileChanged(tile->index);
  layers_.UnHighlight(tile);

  if (tiles_.GetSelectedNumber() == -1) FinishPicture();

  // An armed booster turns the tap into a fill, also after the last tile (it then finds nothing).
  auto* bucket = BucketController::TryInstance();
  auto* bomb = BombController::TryInstance();
  // The bucket goes before the bomb when both are armed. The "Now" flags keep a paint made during
  // a running fill from starting the same fill again.
  if (bucket && bucket->isSelectedBucket && !bucket->isPaintBucketNow) {
    fills_.StartBucket(tile);
  } else if (bomb && bomb->isSelectedBomb && !bomb->isPaintBombNow) {
    fills_.StartBomb(tile);
  }
}

void BoardPainter::FinishPicture() {
  AnalyticsEvents::Report("image_end_" + progress_.itemStatusPrefKey());

  // Marks the picture complete before the closing effects, so a later SaveProgress returns early
  // and cannot set the status back to painting.
  progress_.Complete();
  if (links_.eventHandler) links_.eventHandler->SetActive(false);

  PictureFlow::Complete(board_.scene(), COMPLETE_WINDOW_DELAY, false);

  // A largest size of 5 gives 10 here; the zoom limit is raised before the tween starts to write
  // values up to it.
  const float wide = 2 * fit_.maxOrthographicSize();
  if (links_.cameraZoom) links_.cameraZoom->maxZoom = wide;
  if (engine::Camera* cam = links_.boardCam.get()) {
    auto& tweens = engine::TweenManager::Of(board_.scene());
    // Each step goes through OnUpdateValue into the camera zoom, not straight to the camera. The
    // callback holds this painter, which must outlive the tween.
    tweens.Float(board_.gameObject(), cam->orthographicSize, wide, WIN_MOVE_TIME,
                 [this](float v) { OnUpdateValue(v); });
    tweens.Move(cam->gameObject(), fit_.boardCamOriginalPosition(), WIN_MOVE_TIME);
  }
  Timer::Schedule(&board_, WIN_SOUND_DELAY, [] {
    if (Sound* sound = Sound::TryInstance()) sound->Play(Sound::Others::Win, 1);
  });
}

void BoardPainter::OnUpdateValue(float value) {
  if (links_.cameraZoom) links_.cameraZoom->zoom = value;
}

// A bad index or an empty slot skips only the button; the selection is still updated.
void BoardPainter::CompletePainting(int index) {
  BottomButtons* bottomButtons = links_.bottomButtons.get();
  if (bottomButtons && index >= 0 && index < static_cast<int>(bottomButtons->numButtons.size()))
    if (NumberButton* button = bottomButtons->numButtons[static_cast<std::size_t>(index)].get())
      button->CompletePainting(true);
  const int s = tiles_.GetSelectedNumber();
  if (s == -1) {
    if (bottomButtons) bottomButtons->HideSelection();
    return;
  }
  if (bottomButtons) bottomButtons->SetSelectionPosition(s - 1);
  layers_.Highlight(s);
}

}  // namespace game
