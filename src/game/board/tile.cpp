/*
 * Turns pointer events on one tile into painting or a wrong mark. A press on a tile of the
 * selected number sets isTouch, hovering can then start a stroke, and the release settles what is
 * left. The stroke lives in GameState::continuousPaint, which tiles share, so a tile that was
 * never pressed is painted as the pointer crosses it. Paint makes the final decision about number
 * and booster, then hands the tile to the board.
 */
#include "game/board/tile.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "game/board/board.h"
#include "game/board/main_camera.h"
#include "game/board/tile_input.h"
#include "game/core/game_state.h"
#include "game/economy/bomb_controller.h"
#include "game/economy/bucket_controller.h"
#include "game/shell/effects_controller.h"

namespace game {

namespace {

bool BucketSelected() {
  auto* bucket = BucketController::TryInstance();
  return bucket && bucket->isSelectedBucket;
}

bool BombSelected() {
  auto* bomb = BombController::TryInstance();
  return bomb && bomb->isSelectedBomb;
}

}  // namespace

bool Tile::IsPointerOverUIObject(engine::Scene& scene, const engine::GameObject* exceptObject) {
  auto* events = scene.GetService<engine::EventSystem>();
  return events && events->IsPointerOverUIObject(exceptObject);
}

// Needs a board: the pointer handlers and TouchStep test it before they get here.
engine::Scene& Tile::scene() const {
  return board->scene();
}

bool Tile::IsSinglePress() const {
  return MainCamera::IsSinglePress(scene());
}

namespace {

// Differs from the selected flags above: a booster can be armed while no fill is under way.
bool IsFillRunning() {
  auto* bucket = BucketController::TryInstance();
  auto* bomb = BombController::TryInstance();
  return (bucket && bucket->isPaintBucketNow) || (bomb && bomb->isPaintBombNow);
}

}  // namespace

void Tile::Paint() {
  if (isPainted || !board) return;
  const bool booster = BucketSelected() || BombSelected();
  if (!booster && number != GameState::selectedNumber) return;
  // The tile's number is the selected one here, so only a recorded error of that same number
  // refuses it; a booster skips both tests.
  if (!booster && isErrored && errorNumber == GameState::selectedNumber) return;

  if (auto* effects = EffectsController::TryInstance()) {
    engine::Vec3 p = board->TilePosition(*this);
    effects->ShowPaintedEffect({p.x, p.y}, color);
  }
  // Set before the board is told, since TileLayer picks a tile's colour by this flag.
  isPainted = true;
  isErrored = false;
  board->PaintTile(this);
}

void Tile::OnPointerDown() {
  if (!board) return;
  if (!IsSinglePress() || IsPointerOverUIObject(scene(), board->links().eventHandler.get())) return;
  if (number != GameState::selectedNumber) return;
  isTouch = true;
  if (auto* input = board->gameObject().GetComponent<TileInput>()) input->SetTouchedTile(this);
}

void Tile::OnPointerOver() {
  if (!board) return;
  if (MainCamera::IsMobile(scene()) && !IsSinglePress()) return;
  if (IsPointerOverUIObject(scene(), board->links().eventHandler.get())) return;
  MainCamera* mainCam = board->links().mainCam.get();
  if (isTouch && mainCam && !mainCam->dragging) {
    mainCam->isDragLocked = true;
    GameState::continuousPaint = true;
  }
  if (GameState::continuousPaint && number == GameState::selectedNumber && !IsFillRunning()) Paint();
}

void Tile::OnPointerUp() {
  if (!board) return;
  MainCamera* mainCam = board->links().mainCam.get();
  const bool armed = isTouch || BucketSelected() || BombSelected();
  const bool free = IsSinglePress() && !IsPointerOverUIObject(scene(), board->links().eventHandler.get()) &&
                    !(mainCam && mainCam->dragging) && !IsFillRunning();
  // Tested first, so with number 3 selected and a bucket armed, a tile of number 5 is painted, not
  // marked wrong.
  if (free && armed) {
    Paint();
  } else if (free && !isPainted && number != GameState::selectedNumber && !GameState::continuousPaint &&
             IsTap()) {
    // A tap, not a stroke or a pan, on a tile of another number: marked wrong.
    board->MarkWrongTap(this);
  }
  isTouch = false;
}

bool Tile::IsTap() const {
  auto* input = scene().GetService<engine::Input>();
  auto* events = scene().GetService<engine::EventSystem>();
  if (!input) return false;
  const engine::Vec2 moved = input->pointerPosition() - input->pressPosition();
  const float limit = events ? events->DragThresholdPixels() : 15.0f;
  // Squares avoid a root; with a limit of 15, a move of (9, 12) gives 225 and is still a tap, (10,
  // 12) gives 244 and is not.
  return moved.x * moved.x + moved.y * moved.y <= limit * limit;
}

// Once isTouch is cleared, TileInput drops the tile, and its release paints only with a booster
// armed.
void Tile::TouchStep() {
  if (!isTouch || !board) return;
  auto* input = scene().GetService<engine::Input>();
  if (!input) return;
  if (MainCamera::IsMobile(scene()) ? input->touchCount() > 1 : input->pointerReleasedThisFrame())
    isTouch = false;
}

}  // namespace game
