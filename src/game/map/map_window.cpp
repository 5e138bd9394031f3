/*
 * Shows the map's level buttons and plays the animation that scrolls and zooms to one level.
 * ShowAnimScroll locks the input, measures the shift to the level's spot and sets timers for the
 * move, the scaling and the closing fade. StartClosing then puts everything back, closes the
 * window and raises EndAninEvent. While animating_ is set, Hide and the back key do not close the
 * window.
 */
#include "game/map/map_window.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/task/task.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/dialogs/window_stack.h"
#include "game/map/level_map_button.h"
#include "game/shell/timer.h"

namespace game {
namespace {

// Lowers the alpha by a fixed step between waits. The reference is checked again after each wait,
// since the group may be destroyed meanwhile; `done` runs even when there is no group, so the
// cleanup is not lost.
engine::Task FadeOutThen(engine::CanvasGroup* group, std::function<void()> done) {
  engine::Ref<engine::CanvasGroup> alive(group);
  while (engine::CanvasGroup* g = alive.get()) {
    if (g->groupAlpha <= 0) break;
    g->groupAlpha -= MapWindow::FADE_STEP;
    co_await engine::Seconds(MapWindow::FADE_STEP_SECONDS);
  }
  done();
}

}  // namespace

void MapWindow::Start() {
  if (engine::Button* close = closeButton.get()) close->onClick.AddListener(*this, [this] { Hide(); });
}

void MapWindow::TakeBackKey() {
  // The animation closes the window by itself; until then the window keeps the key, so that it
  // does not reach the home screen under it.
  if (animating_) {
    WindowStack::Of(scene()).Push(*this, [this] { TakeBackKey(); });
    return;
  }
  Hide();
}

void MapWindow::SetData(const std::vector<LevelMapData>& mapDatas) {
  if (levelMapButtons.size() != mapDatas.size())
    engine::Log::Error("Count levelMapButtons " + std::to_string(levelMapButtons.size()) +
                       " != mapDatas.Length " + std::to_string(mapDatas.size()));
  // With lists of different length only the shared front part is filled; the mismatch is logged
  // above.
  for (std::size_t i = 0; i < mapDatas.size() && i < levelMapButtons.size(); ++i)
    if (LevelMapButton* button = levelMapButtons[i].get()) button->SetData(mapDatas[i]);
}

void MapWindow::Show() {
  if (engine::GameObject* view = scrollView.get()) view->transform().SetLocalScale({restScale, restScale, 1});
  engine::GameObject* root = background.get();
  if (!root) return;
  root->SetActive(true);
  WindowStack::Of(scene()).Push(*this, [this] { TakeBackKey(); });
}

void MapWindow::Hide() {
  if (animating_) return;
  Close();
}

// Closes without testing animating_, because StartClosing calls it while the flag is still set and
// Hide would return at once.
void MapWindow::Close() {
  WindowStack::Of(scene()).Remove(*this);
  if (engine::GameObject* root = background.get()) root->SetActive(false);
}

bool MapWindow::isOpen() const {
  const engine::GameObject* root = background.get();
  return root && root->activeSelf();
}

void MapWindow::SetButtonsEnabled(bool enabled) {
  for (const engine::Ref<LevelMapButton>& ref : levelMapButtons)
    if (LevelMapButton* button = ref.get()) button->SetButtonsEnabled(enabled);
  if (engine::Button* close = closeButton.get()) close->SetEnabled(enabled);
}

void MapWindow::ShowAnimScroll(LevelKey keyLevel) {
  engine::GameObject* view = scrollView.get();
  if (!view || animating_) {
    if (!view) engine::Log::Error("MapWindow: no scroll view in the scene");
    // Without a scroll view the event is raised at once, so a waiting caller can go on. During a
    // running animation the call is dropped, and that animation raises the event at its end.
    if (!animating_) EndAninEvent.Invoke();
    return;
  }
  animating_ = true;
  SetButtonsEnabled(false);
  if (engine::ScrollRect* scroll = scrollRect.get()) {
    scroll->StopMovement();
    scroll->SetEnabled(false);
  }
  // Shown and laid out first: a window never opened before has no layout to read positions from.
  Show();
  if (engine::Canvas* canvas = engine::RectTransform::Of(*view).canvas()) canvas->ForceUpdate();
  startScrollPos = view->transform().position();
  engine::Vec2 m{};
  for (const engine::Ref<LevelMapButton>& ref : levelMapButtons)
    if (LevelMapButton* button = ref.get(); button && button->GetLevelKey() == keyLevel) {
      m = button->GetPosScrollMap();
      break;
    }
  // The shift that brings the level's spot to where the view's position is now: a view at (100,
  // 50) and a spot at (300, 80) give (-200, -30).
  const engine::Vec3 by{startScrollPos.x - m.x, startScrollPos.y - m.y, 0};
  if (engine::Mask* mask = maskView.get()) mask->SetEnabled(false);
  // For FlyingShip the move starts after 1 second and the scaling after SCROLL_SECONDS. For the
  // other levels both start together after SCROLL_SECONDS. Either way the closing starts
  // SCROLL_SECONDS after the scaling.
  if (keyLevel == LevelKey::FlyingShip) {
    Timer::Schedule(this, 1, [this, by] { StartMove(by); });
    Timer::Schedule(this, SCROLL_SECONDS, [this] {
      StartScale();
      Timer::Schedule(this, SCROLL_SECONDS, [this] { StartClosing(); });
    });
  } else {
    Timer::Schedule(this, SCROLL_SECONDS, [this, by] {
      StartMove(by);
      StartScale();
      Timer::Schedule(this, SCROLL_SECONDS, [this] { StartClosing(); });
    });
  }
}

void MapWindow::StartMove(engine::Vec3 by) {
  if (engine::GameObject* view = scrollView.get())
    engine::TweenManager::Of(scene()).Move(*view, view->transform().position() + by, SCROLL_SECONDS);
}

void MapWindow::StartScale() {
  if (engine::GameObject* view = scrollView.get())
    engine::TweenManager::Of(scene()).Scale(*view, SCROLL_SCALE * restScale, SCROLL_SECONDS);
}

void MapWindow::StartClosing() {
  StartTask(FadeOutThen(group.get(), [this] {
    SetButtonsEnabled(true);
    if (engine::GameObject* view = scrollView.get()) {
      // Tweens still running would move or scale the view again after the reset below.
      engine::TweenManager::Of(scene()).KillAll(*view);
      view->transform().SetPosition(startScrollPos);
      view->transform().SetLocalScale({restScale, restScale, 1});
    }
    Close();
    // The fade left the group transparent, and Show does not restore the alpha.
    if (engine::CanvasGroup* g = group.get()) g->groupAlpha = 1;
    if (engine::Mask* mask = maskView.get()) mask->SetEnabled(true);
    if (engine::ScrollRect* scroll = scrollRect.get()) scroll->SetEnabled(true);
    // Cleared before the event, so that a listener can already hide the window or start another
    // scroll.
    animating_ = false;
    EndAninEvent.Invoke();
  }));
}

}  // namespace game
