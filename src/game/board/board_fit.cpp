#include "game/board/board_fit.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/board/board.h"
#include "game/board/board_links.h"
#include "game/board/camera_zoom.h"
#include "game/board/main_camera.h"
#include "game/board/palette/bottom_buttons.h"
#include "game/board/tile.h"
#include "game/board/tile_store.h"
#include "game/core/game_state.h"

// The board's place, the camera's fit above the palette and its refit to a new screen size.
namespace game {

BottomInfo BoardFit::GetBottomInfo() const {
  const float w = links_.mainCanvasTr ? links_.mainCanvasTr->rect().width : 720.0f;
  const float h = links_.mainCanvasTr ? links_.mainCanvasTr->rect().height : 1280.0f;
  const int k = static_cast<int>(tiles_.colors().size());
  BottomInfo info;
  info.vertical = paletteAtSide_;
  info.width = paletteAtSide_ ? (h - links_.clearAbove) / 6 : w / 6;
  info.cellSize = info.width;
  info.column = 1;
  info.row = std::min(k, 1);
  info.numGrids = info.row > 0 ? (k + info.row - 1) / info.row : 0;
  return info;
}

void BoardFit::LoadPalette(int selected) {
  BottomButtons* bottomButtons = links_.bottomButtons.get();
  if (!bottomButtons) return;
  bottomButtons->completeNumers = tiles_.GetCompletePainting();
  bottomButtons->selectedNumber = selected;
  bottomButtons->LoadButtons(tiles_.colors(), GetBottomInfo());
}

void BoardFit::FitBoard() {
  boardSize_ = Tile::size * static_cast<float>(tiles_.size());
  board_.transform().SetPosition({-boardSize_ / 2, -boardSize_ / 2 - 1, 0});
  PlaceCamera(links_.playMargin);
  CameraZoom* cameraZoom = links_.cameraZoom.get();
  if (!cameraZoom) return;
  const bool mobile = MainCamera::IsMobile(board_.scene());
  cameraZoom->SetEnabled(!mobile);
  if (!mobile) {
    cameraZoom->zoom = maxOrthographicSize_;
    cameraZoom->minZoom = minOrthographicSize_;
    cameraZoom->maxZoom = maxOrthographicSize_;
  }
}

void BoardFit::FitFinished() {
  // The finished picture is a sprite at 100 pixels per unit, so its world size is size / 100.
  boardSize_ = static_cast<float>(tiles_.size()) / 100.0f;
  // The board stands where the screen centres the finished sprite (half the picture below the
  // origin), so the fit centres the sprite in its space.
  board_.transform().SetPosition({-boardSize_ * 0.5f, -boardSize_, 0});
  PlaceCamera(0);
  if (engine::Camera* cam = links_.boardCam.get()) cam->orthographicSize = maxOrthographicSize_;
  if (links_.mainCam) links_.mainCam->SetEnabled(false);
  if (links_.cameraZoom) links_.cameraZoom->SetEnabled(false);
}

// Fits the board into the space left between the palette (with `margin` canvas units above it)
// and the top bar: as large as that space allows in both directions, centred in it.
void BoardFit::PlaceCamera(float margin) {
  engine::Camera* cam = links_.boardCam.get();
  const BottomInfo info = GetBottomInfo();
  const float h = links_.mainCanvasTr ? links_.mainCanvasTr->rect().height : 1280.0f;
  const float aspect = cam ? cam->aspect() : 1.0f;
  // Beside a palette at the side (landscape) nothing lies under the board but the screen's edge.
  const float below = info.vertical ? 0.0f : info.cellSize * static_cast<float>(info.row) + margin;
  const float avail = std::max(1.0f, h - below - links_.clearAbove);
  // The board keeps SIDE_MARGIN of the screen's width clear at either side of it.
  float across = 1;
  if (const auto* screen = board_.scene().GetService<engine::Screen>(); cam && screen && screen->width > 0) {
    const float view = cam->ScreenPixelRect().width;
    if (view > 0) across = std::max(0.5f, 1 - 2 * SIDE_MARGIN * static_cast<float>(screen->width) / view);
  }
  // Half the view height that shows the whole board across (the width, less the margins) and
  // within `avail` up and down.
  maxOrthographicSize_ = std::max(boardSize_ * 0.5f / (aspect * across), boardSize_ * 0.5f * h / avail);
  // The board's centre (the object stands at its lower-left corner) in the middle of the space.
  const float boardCentre = board_.transform().position().y + boardSize_ * 0.5f;
  const float bandCentre = below + avail * 0.5f - h * 0.5f;
  const float y = boardCentre - bandCentre * 2 * maxOrthographicSize_ / h;
  const float z = cam ? cam->transform().position().z : -10.0f;
  boardCamOriginalPosition_ = {0, y, z};
  if (cam) cam->transform().SetPosition(boardCamOriginalPosition_);
}

void BoardFit::Opened() {
  refitPending_ = false;
  if (const auto* screen = board_.scene().GetService<engine::Screen>()) {
    fittedWidth_ = screen->width;
    fittedHeight_ = screen->height;
  }
}

void BoardFit::Step() {
  if (const auto* screen = board_.scene().GetService<engine::Screen>()) {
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
}

// The zoom and the pan keep their share of the fit, inside the new limits.
void BoardFit::RefitToScreen() {
  engine::Camera* cam = links_.boardCam.get();
  if (!cam || !board_.loaded()) return;
  const bool complete = board_.IsGameComplete();
  const float oldMax = maxOrthographicSize_;
  const engine::Vec3 oldOrigin = boardCamOriginalPosition_;
  const engine::Vec3 position = cam->transform().position();
  const float oldSize = cam->orthographicSize;
  // Turned between portrait and landscape: the palette moves between the bottom row and the
  // side column, rebuilt from the counts of now, with the selection kept.
  if (links_.bottomButtons && links_.bottomButtons->vertical() != paletteAtSide_ &&
      !tiles_.colors().empty()) {
    const int kept = GameState::selectedNumber;
    const int selected =
        !complete && tiles_.GetCountNotPaintedTiles(kept) > 0 ? kept : tiles_.GetSelectedNumber();
    LoadPalette(selected);
  }
  // A finished picture is fitted without the palette's margin, and may stand zoomed out to twice
  // the fit (its winning view).
  PlaceCamera(complete ? 0 : links_.playMargin);
  const float ratio = oldMax > 0 ? maxOrthographicSize_ / oldMax : 1.0f;
  const float widest = (complete ? 2 : 1) * maxOrthographicSize_;
  const float fitted = std::clamp(oldSize * ratio, std::min(minOrthographicSize_, widest), widest);
  cam->orthographicSize = fitted;
  const engine::Vec3 pan = position - oldOrigin;
  cam->transform().SetPosition(
      {boardCamOriginalPosition_.x + pan.x * ratio, boardCamOriginalPosition_.y + pan.y * ratio, position.z});
  if (CameraZoom* cameraZoom = links_.cameraZoom.get()) {
    cameraZoom->minZoom = minOrthographicSize_;
    cameraZoom->maxZoom = std::max(maxOrthographicSize_, cameraZoom->maxZoom * ratio);
    cameraZoom->zoom = fitted;
  }
  if (engine::Camera* fixed = links_.fixedCam.get()) fixed->orthographicSize = fitted;
  engine::Log::Info("board: refitted to " + std::to_string(fittedWidth_) + "x" +
                    std::to_string(fittedHeight_));
}

}  // namespace game
