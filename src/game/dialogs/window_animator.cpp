/*
 * Plays a window's pop-in and fade-out as two tweens, one on the CanvasGroup's alpha and one on
 * the local scale. SetTrigger() and SetBool() choose PlayShow() or PlayHide(), which stop the
 * running pair, set state_ and start a new pair. When the scale tween completes, state_ moves on
 * to Idle or Hidden.
 */
#include "game/dialogs/window_animator.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"

namespace game {

void WindowAnimator::Awake() {
  Group();
}

void WindowAnimator::OnDisable() {
  // The tweens are killed first, so that neither writes over the values reset below.
  Stop();
  state_ = IDLE;
  Group().groupAlpha = 1;
  transform().SetLocalScale({1, 1, 1});
}

// Found or added at the first call and then kept in group_; looked up again if that reference has
// gone dead.
engine::CanvasGroup& WindowAnimator::Group() {
  if (engine::CanvasGroup* group = group_.get()) return *group;
  engine::CanvasGroup* group = gameObject().GetComponent<engine::CanvasGroup>();
  if (!group) group = &gameObject().AddComponent<engine::CanvasGroup>();
  group_ = engine::Ref<engine::CanvasGroup>(group);
  return *group;
}

// Triggers leave show_ alone, so GetBool() reports only what SetBool() last set.
void WindowAnimator::SetTrigger(std::string_view name) {
  if (name == SHOW_PARAMETER) PlayShow();
  if (name == HIDE_PARAMETER) PlayHide();
}

void WindowAnimator::SetBool(std::string_view name, bool value) {
  if (name != SHOW_PARAMETER) return;
  show_ = value;
  if (value) {
    PlayShow();
  } else {
    PlayHide();
  }
}

bool WindowAnimator::GetBool(std::string_view name) const {
  return name == SHOW_PARAMETER && show_;
}

void WindowAnimator::Stop() {
  fade_.Kill();
  scale_.Kill();
}

void WindowAnimator::PlayShow() {
  Stop();
  state_ = SHOW;
  engine::TweenManager& tweens = engine::TweenManager::Of(scene());
  engine::CanvasGroup& group = Group();
  group.groupAlpha = 0;
  transform().SetLocalScale({smallScale, smallScale, 1});
  engine::Ref<engine::CanvasGroup> target(group);
  fade_ = tweens.Float(gameObject(), 0, 1, showClip.length, [target](float a) {
    if (engine::CanvasGroup* g = target.get()) g->groupAlpha = a;
  });
  scale_ = tweens.Scale(gameObject(), engine::Vec3{1, 1, 1}, showClip.length).SetEase(engine::Ease::OutBack);
  engine::Ref<WindowAnimator> self(this);
  scale_.OnComplete([self] {
    if (WindowAnimator* a = self.get(); a && a->state_ == SHOW) a->state_ = IDLE;
  });
}

void WindowAnimator::PlayHide() {
  // A repeated hide must not restart the fade or take Hidden back to Hide.
  if (state_ == HIDE || state_ == HIDDEN) return;
  Stop();
  state_ = HIDE;
  engine::TweenManager& tweens = engine::TweenManager::Of(scene());
  engine::Ref<engine::CanvasGroup> target(Group());
  // Starts from the present alpha: a pop-in cut off at 0.4 fades from 0.4 to 0, without jumping to
  // 1 first.
  fade_ = tweens.Float(gameObject(), Group().groupAlpha, 0, hideClip.length, [target](float a) {
    if (engine::CanvasGroup* g = target.get()) g->groupAlpha = a;
  });
  scale_ = tweens.Scale(gameObject(), engine::Vec3{smallScale, smallScale, 1}, hideClip.length)
               .SetEase(engine::Ease::InQuad);
  engine::Ref<WindowAnimator> self(this);
  scale_.OnComplete([self] {
    if (WindowAnimator* a = self.get(); a && a->state_ == HIDE) a->state_ = HIDDEN;
  });
}

}  // namespace game
