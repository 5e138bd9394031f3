#include "game/economy/bomb_controller.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/booster_button.h"
#include "game/economy/booster_label.h"
#include "game/economy/bucket_controller.h"
#include "game/economy/reward_window.h"

namespace game {

void BombController::SetButton(engine::Button* button, engine::Image* image, engine::Sprite normal,
                               engine::Sprite selected) {
  bombButton = button;
  bombImage = image;
  bombSprite = std::move(normal);
  bombSelectedSprite = std::move(selected);
  BindButton();
  ShowSprite(isSelectedBomb);
  if (!countBombText) countBombText = booster::FirstTextIn(bombButton);
  BoosterLabel::Show(countBombText.get(), counterBomb);
}

void BombController::AfterAwake() {
  BindButton();
}

void BombController::Start() {
  counterBomb = booster::LoadCount(*this, BOMB_KEY, DEFAULT_COUNT_BOMB);
  if (!countBombText) countBombText = booster::FirstTextIn(bombButton);
  UpdateCountBomb();
}

void BombController::BindButton() {
  booster::Bind(*this, bombButton, boundButton_, clickId_, [this] { TrySelectBomb(); });
}

void BombController::ShowSprite(bool selected) {
  booster::ShowSprite(booster::ImageOf(bombImage, bombButton), selected ? bombSelectedSprite : bombSprite);
}

void BombController::ShowBombButton() {
  booster::SetButtonActive(bombButton, true);
}

void BombController::HideBombButton() {
  booster::SetButtonActive(bombButton, false);
}

void BombController::TrySelectBomb() {
  // A tap during a fill would disarm the booster halfway: the spent bomb would leave the rest of
  // its disc unpainted, and a second fill could start beside the first.
  auto* bucket = BucketController::instance.get();
  if (isPaintBombNow || (bucket && bucket->isPaintBucketNow)) return;

  if (bucket) bucket->CancelPaint();
  if (isSelectedBomb) {
    CancelPaint();
    return;
  }
  if (counterBomb <= 0) {
    if (auto* window = RewardWindow::instance.get()) {
      window->OpenWindow(TypeBooster::Bomb);
    } else {
      engine::Log::Warning("BombController: no reward window in the scene; the bomb offers cannot open");
    }
    return;
  }
  isSelectedBomb = true;
  ShowSprite(true);
}

void BombController::CancelPaint() {
  isSelectedBomb = false;
  isPaintBombNow = false;
  ShowSprite(false);
}

void BombController::PaintWithBomb(bool isSpendBomb) {
  isPaintBombNow = true;
  if (isSpendBomb) counterBomb -= 1;
  UpdateCountBomb();
}

void BombController::EndPaintWithBomb() {
  isPaintBombNow = false;
  if (counterBomb <= 0) {
    isSelectedBomb = false;
    ShowSprite(false);
  }
}

void BombController::GetRewardBomb(int count) {
  counterBomb += count;
  UpdateCountBomb();
  TrySelectBomb();
}

void BombController::UpdateCountBomb() {
  booster::SaveCount(*this, BOMB_KEY, counterBomb);
  BoosterLabel::Show(countBombText.get(), counterBomb);
}

}  // namespace game
