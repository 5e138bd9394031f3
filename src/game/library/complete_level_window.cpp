/*
 * Plays the level-complete sequence with nested timers. Show resets the window, starts smoke and
 * sound, and then brings in the badge and the button one after the other. ClickNextLevel fades the
 * window out before it calls GameController. Whether the window is open is not stored but read
 * from the backdrop's active state.
 */
#include "game/library/complete_level_window.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "game/library/game_controller.h"
#include "game/shell/timer.h"

namespace game {

// A source assigned in the scene wins; the component on this object is only the fallback.
void CompleteLevelWindow::AfterAwake() {
  if (!source) source = engine::Ref<engine::AudioSource>(gameObject().GetComponent<engine::AudioSource>());
}

bool CompleteLevelWindow::isOpen() const {
  engine::GameObject* back = background.get();
  return back && back->activeSelf();
}

void CompleteLevelWindow::Show() {
  engine::GameObject* back = background.get();
  if (!back) return;
  engine::TweenManager& tweens = engine::TweenManager::Of(scene());
  tweens.KillAll(*back);
  // ClickNextLevel leaves the backdrop faded to 0, so a fade of zero seconds makes it opaque again
  // before it is shown.
  tweens.Fade(*back, 1, 0);
  back->SetActive(true);
  if (engine::GameObject* smoke = smokeEffect.get()) smoke->SetActive(true);
  if (engine::Button* next = nextLevelButton.get()) next->gameObject().SetActive(false);
  if (engine::GameObject* image = completeImage.get()) image->SetActive(false);
  if (engine::AudioSource* audio = source.get()) audio->Play();
  // The badge starts at 0.7 s and is fully visible at 1.2 s; the button follows at 0.7 + 0.8 = 1.5
  // s, when the smoke is switched off.
  Timer::Schedule(this, IMAGE_DELAY, [this] {
    engine::GameObject* image = completeImage.get();
    if (!image) return;
    engine::TweenManager& t = engine::TweenManager::Of(scene());
    // Made transparent before it is activated, so that it doesn't flash at full strength ahead of
    // its fade.
    t.Fade(*image, 0, 0);
    image->SetActive(true);
    t.Fade(*image, 1, IMAGE_FADE);
    Timer::Schedule(this, BUTTON_DELAY, [this] {
      if (engine::GameObject* smoke = smokeEffect.get()) smoke->SetActive(false);
      if (engine::Button* next = nextLevelButton.get()) next->gameObject().SetActive(true);
    });
  });
}

void CompleteLevelWindow::ClickNextLevel() {
  engine::GameObject* back = background.get();
  if (!back) return;
  engine::TweenManager::Of(scene()).Fade(*back, 0, CLOSE_FADE);
  Timer::Schedule(this, CLOSE_FADE, [this] {
    if (GameController* controller = GameController::TryInstance()) controller->ClickNextLevelAfterComplete();
    if (engine::GameObject* b = background.get()) b->SetActive(false);
  });
}

}  // namespace game
