/*
 * Forwards the bucket's button, fill and reward calls to the shared ArmedBooster, which changes
 * this controller's own public fields. Unlike a bomb fill, a bucket fill always spends one.
 */
#include "game/economy/bucket_controller.h"

#include "game/economy/bomb_controller.h"

namespace game {

void BucketController::SetButton(engine::Button* button, engine::Image* image, engine::Sprite normal,
                                 engine::Sprite selected) {
  core_.SetButton(button, image, std::move(normal), std::move(selected));
}

void BucketController::AfterAwake() {
  core_.BindButton([this] { TrySelectBucket(); });
}

void BucketController::Start() {
  core_.LoadStock();
}

void BucketController::ShowBucketButton() {
  core_.SetButtonActive(true);
}

void BucketController::HideBucketButton() {
  core_.SetButtonActive(false);
}

void BucketController::TrySelectBucket() {
  // Passing the bomb's core lets the shared code refuse the tap during a bomb fill and otherwise
  // disarm the bomb.
  BombController* bomb = BombController::TryInstance();
  core_.TrySelect(bomb ? &bomb->core() : nullptr);
}

void BucketController::CancelPaint() {
  core_.CancelPaint();
}

void BucketController::PaintWithBucket() {
  core_.StartFill(true);
}

void BucketController::EndPaintWithBucket() {
  core_.EndFill();
}

void BucketController::GetRewardBucket(int count) {
  // The grant is saved even when a running fill makes the tap below do nothing; otherwise the tap
  // finds the new stock already counted.
  core_.AddStock(count);
  TrySelectBucket();
}

void BucketController::UpdateCountBucket() {
  core_.UpdateCount();
}

}  // namespace game
