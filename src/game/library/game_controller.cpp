#include "game/library/game_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/ads/break_time_window.h"
#include "game/board/board.h"
#include "game/board/palette/progress_slider.h"
#include "game/core/c_utils.h"
#include "game/shell/sound.h"

namespace game {

void GameController::Awake() {
  instance = this;
}

void GameController::OnDestroy() {
  if (instance.get() == this || !instance) instance.reset();
}

void GameController::OnComplete(float delay, bool doubleOpen) {
  engine::Log::Info("GameController: OnComplete(" + CUtils::DoubleToString(delay) + ", " +
                    (doubleOpen ? "true" : "false") + ") (no completion window yet)");
}

void GameController::OnMainBackClick(bool isBack) {
  CUtils::CloseBannerAd();
  if (auto* breakTime = BreakTimeWindow::instance.get()) breakTime->StopTimer();
  if (Sound* sound = Sound::instance.get()) sound->PlayButton(Sound::Button::Default);
  Board* b = board ? board : Board::instance.get();
  if (b) b->SaveProgress();
  if (engine::GameObject* screen = boardScreen.get()) screen->SetActive(false);
  if (b) b->ResetVariables();
  if (isBack) {
    if (auto* slider = ProgressSlider::instance.get()) slider->EnableSlider();
  }
  if (showHome) showHome();
}

}  // namespace game
