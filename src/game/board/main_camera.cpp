#include "game/board/main_camera.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "game/board/board.h"
#include "game/board/camera_zoom.h"
#include "game/core/play_options.h"
#include "game/core/pref_keys.h"
#include "game/core/scene_store.h"

namespace game {

bool MainCamera::IsMobile(engine::Scene& scene) {
  if (auto* device = scene.GetService<engine::Device>(); device && device->isMobile()) return true;
  auto* screen = scene.GetService<engine::Screen>();
  return screen && screen->isMobile;
}

// On a phone the finger that lifts this frame still counts, so the release of a one-finger tap is
// a single press.
bool MainCamera::IsSinglePress(engine::Scene& scene) {
  if (!IsMobile(scene)) return true;
  auto* input = scene.GetService<engine::Input>();
  return input && input->touches().size() == 1;
}

void MainCamera::AfterAwake() {
  if (!mainCamera) mainCamera = gameObject().GetComponent<engine::Camera>();
  if (!cameraZoom) cameraZoom = gameObject().GetComponent<CameraZoom>();
}

void MainCamera::OnBeginDrag() {
  if (!isDragLocked && IsSinglePress(scene())) dragging = true;
}

engine::Vec2 MainCamera::FingersCentre(bool previous) const {
  auto* input = scene().GetService<engine::Input>();
  if (!input) return {};
  const auto& touches = input->touches();
  if (touches.empty())
    return previous ? input->pointerPosition() - input->pointerDelta() : input->pointerPosition();
  engine::Vec2 sum;
  for (const engine::Touch& t : touches) sum += previous ? t.position - t.delta : t.position;
  return sum / static_cast<float>(touches.size());
}

// The camera moves by the world distance the fingers moved, backwards, so the board stays under
// them one to one at any zoom.
void MainCamera::OnDrag() {
  engine::Camera* cam = mainCamera.get();
  if (!dragging || isDragLocked || !cam) return;
  engine::Vec2 delta = cam->ScreenToWorld(FingersCentre(false)) - cam->ScreenToWorld(FingersCentre(true));
  engine::Transform& t = cam->transform();
  t.SetPosition(t.position() - engine::Vec3(delta));
}

void MainCamera::ResetZoom() {
  if (!board || !mainCamera) return;
  mainCamera->orthographicSize = board->fit().maxOrthographicSize();
  if (cameraZoom) cameraZoom->zoom = board->fit().maxOrthographicSize();
}

void MainCamera::WinZoom(float windowTop) {
  engine::Camera* cam = mainCamera.get();
  if (!board || !cam) return;
  float size = 2 * board->fit().maxOrthographicSize();
  const engine::Rect view = cam->ScreenPixelRect();
  if (windowTop >= 0 && board->fit().boardSize() > 0 && view.height > 0) {
    // In pixels: the top bar's lower edge, from the board's canvas units.
    const float canvasHeight =
        board->links().mainCanvasTr ? board->links().mainCanvasTr->rect().height : 1280.0f;
    const float top = view.y + board->links().clearAbove * view.height / canvasHeight;
    const float bottom = std::min(windowTop, view.yMax());
    if (bottom > top) {
      // Half the view height that keeps the picture within 90 % of the band, if 2x the fit does not.
      size = std::max(size, board->fit().boardSize() * view.height / (2 * 0.9f * (bottom - top)));
      // The picture's centre goes to the band's middle row: a row below the view's centre is
      // lower in the world (screen rows run down, world y up).
      const float worldPerPixel = 2 * size / view.height;
      const engine::Vec3 corner = board->transform().position();
      engine::Vec3 p = cam->transform().position();
      p.x = corner.x + board->fit().boardSize() * 0.5f;
      p.y = corner.y + board->fit().boardSize() * 0.5f +
            ((top + bottom) * 0.5f - view.center().y) * worldPerPixel;
      cam->transform().SetPosition(p);
    }
  }
  cam->orthographicSize = size;
  if (cameraZoom) {
    cameraZoom->maxZoom = std::max(cameraZoom->maxZoom, size);
    cameraZoom->zoom = size;
  }
}

void MainCamera::MoveToNotPaintTile(engine::Vec3 newPos) {
  engine::Camera* cam = mainCamera.get();
  if (!cam) return;
  // Reduced motion: the camera is there at once.
  if (PlayOptions::Of(scene()).reducedMotion())
    cam->transform().SetPosition({newPos.x, newPos.y, -10});
  else
    engine::TweenManager::Of(scene()).Move(cam->gameObject(), {newPos.x, newPos.y, -10}, MOVE_TIME);
  if (cameraZoom) cameraZoom->zoom = MOVE_SIZE;
  cam->orthographicSize = MOVE_SIZE;
}

engine::Rect MainCamera::AllowedCentres(float size) const {
  const engine::Vec3 corner = board->transform().position();
  const float side = board->fit().boardSize();
  const engine::Vec3 fitted = board->fit().boardCamOriginalPosition();
  // 0 at the help's close-up size or nearer, 1 at the fit or wider: the pull to the fitted place
  // starts only beyond the close-up, so the help's jump onto any tile lands where it aims.
  const float from = std::max(board->fit().minOrthographicSize(), MOVE_SIZE);
  const float span = board->fit().maxOrthographicSize() - from;
  const float f = span > 0 ? std::clamp((size - from) / span, 0.0f, 1.0f) : (size >= from ? 1.0f : 0.0f);
  const float x0 = corner.x + (fitted.x - corner.x) * f,
              x1 = corner.x + side + (fitted.x - corner.x - side) * f;
  const float y0 = corner.y + (fitted.y - corner.y) * f,
              y1 = corner.y + side + (fitted.y - corner.y - side) * f;
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void MainCamera::KeepPictureInView() {
  engine::Camera* cam = mainCamera.get();
  if (!cam || !board || !board->loaded() || board->IsGameComplete() || board->fit().boardSize() <= 0) return;
  const engine::Rect box = AllowedCentres(cam->orthographicSize);
  engine::Vec3 p = cam->transform().position();
  const engine::Vec3 kept{std::clamp(p.x, box.x, box.xMax()), std::clamp(p.y, box.y, box.yMax()), p.z};
  if (kept.x != p.x || kept.y != p.y) cam->transform().SetPosition(kept);
}

void MainCamera::LateUpdate() {
  KeepPictureInView();
}

void MainCamera::HideLesson() {
  engine::Prefs* prefs = SceneStore(*this);
  if (!prefs || prefs->GetInt(keys::LESSON, 0) != 0) return;
  engine::Log::Info("hide zoom lesson");
  if (lessonBlock) lessonBlock->SetActive(false);
  prefs->SetInt(keys::LESSON, 1);
  prefs->Save();
}

void MainCamera::Update() {
  engine::Camera* cam = mainCamera.get();
  if (!cam || !board) return;
  if (cam->orthographicSize < board->fit().maxOrthographicSize()) HideLesson();

  auto* input = scene().GetService<engine::Input>();
  if (!input || input->touchCount() != 2) return;
  dragging = false;
  HideLesson();

  const engine::Touch* f[2] = {nullptr, nullptr};
  int n = 0;
  for (const engine::Touch& t : input->touches())
    if (t.phase != engine::TouchPhase::Ended && n < 2) f[n++] = &t;
  const float previous = engine::Vec2::Distance(f[0]->position - f[0]->delta, f[1]->position - f[1]->delta);
  const float current = engine::Vec2::Distance(f[0]->position, f[1]->position);
  const float o = cam->orthographicSize;
  const float size = std::clamp(o + scene().time().deltaTime() * (previous - current) * o * 0.125f,
                                board->fit().minOrthographicSize(), board->fit().maxOrthographicSize());
  cam->orthographicSize = size;
  // Where the desktop zoom is on (a touch screen), it holds the size: keep it in step.
  if (cameraZoom && cameraZoom->isActiveAndEnabled()) cameraZoom->zoom = size;
}

}  // namespace game
