/*
 * Forwards the bomb's button, fill and reward calls to the shared ArmedBooster, which changes this
 * controller's own public fields. AfterAwake supplies the click action and Start loads the stock.
 */
#include "game/economy/bomb_controller.h"

#include "game/economy/bucket_controller.h"

namespace game {

void BombController::SetButton(engine::Button* button, engine::Image* image, engine::Sprite normal,
                               engine::Sprite selected) {
  core_.SetButton(button, image, std::move(normal), std::move(selected));
}

void BombController::AfterAwake() {
  core_.BindButton([this] { TrySelectBomb(); });
}

void BombController::Start() {
  core_.LoadStock();
}

void BombController::ShowBombButton() {
  core_.SetButtonActive(true);
}

void BombController::HideBombButton() {
  core_.SetButtonActive(false);
}

void BombController::TrySelectBomb() {
  // Looked up on each tap, so a scene without a bucket controller simply has nothing to disarm.
  BucketController* bucket = BucketController::TryInstance();
  core_.TrySelect(bucket ? &bucket->core() : nullptr);
}

void BombController::CancelPaint() {
  core_.CancelPaint();
}

void BombController::PaintWithBomb(bool isSpendBomb) {
  core_.StartFill(isSpendBomb);
}

void BombController::EndPaintWithBomb() {
  core_.EndFill();
}

void BombController::GetRewardBomb(int count) {
  // Stock goes in before the tap: from 0, a grant of 3 arms the bomb, while the reverse order
  // would open the reward window.
  core_.AddStock(count);
  TrySelectBomb();
}

void BombController::UpdateCountBomb() {
  core_.UpdateCount();
}

}  // namespace game
