#include "game/economy/bucket_controller.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/bomb_controller.h"
#include "game/economy/booster_button.h"
#include "game/economy/booster_label.h"
#include "game/economy/reward_window.h"

namespace game {

void BucketController::SetButton(engine::Button* button, engine::Image* image, engine::Sprite normal,
                                 engine::Sprite selected) {
  bucketButton = button;
  bucketImage = image;
  bucketSprite = std::move(normal);
  bucketSelectedSprite = std::move(selected);
  BindButton();
  ShowSprite(isSelectedBucket);
  if (!countBucketText) countBucketText = booster::FirstTextIn(bucketButton);
  BoosterLabel::Show(countBucketText.get(), counterBucket);
}

void BucketController::AfterAwake() {
  BindButton();
}

void BucketController::Start() {
  counterBucket = booster::LoadCount(*this, BUCKET_KEY, DEFAULT_COUNT_BUCKET);
  if (!countBucketText) countBucketText = booster::FirstTextIn(bucketButton);
  UpdateCountBucket();
}

void BucketController::BindButton() {
  booster::Bind(*this, bucketButton, boundButton_, clickId_, [this] { TrySelectBucket(); });
}

void BucketController::ShowSprite(bool selected) {
  booster::ShowSprite(booster::ImageOf(bucketImage, bucketButton),
                      selected ? bucketSelectedSprite : bucketSprite);
}

void BucketController::ShowBucketButton() {
  booster::SetButtonActive(bucketButton, true);
}

void BucketController::HideBucketButton() {
  booster::SetButtonActive(bucketButton, false);
}

void BucketController::TrySelectBucket() {
  // A tap during a fill would disarm the booster halfway: the spent bucket would leave the rest of
  // its tiles unpainted, and a second fill could start beside the first.
  auto* bomb = BombController::instance.get();
  if (isPaintBucketNow || (bomb && bomb->isPaintBombNow)) return;

  if (bomb) bomb->CancelPaint();
  if (isSelectedBucket) {
    CancelPaint();
    return;
  }
  if (counterBucket <= 0) {
    if (auto* window = RewardWindow::instance.get()) {
      window->OpenWindow(TypeBooster::Bucket);
    } else {
      engine::Log::Warning("BucketController: no reward window in the scene; the bucket offers cannot open");
    }
    return;
  }
  isSelectedBucket = true;
  ShowSprite(true);
}

void BucketController::CancelPaint() {
  isSelectedBucket = false;
  isPaintBucketNow = false;
  ShowSprite(false);
}

void BucketController::PaintWithBucket() {
  isPaintBucketNow = true;
  counterBucket -= 1;
  UpdateCountBucket();
}

void BucketController::EndPaintWithBucket() {
  isPaintBucketNow = false;
  if (counterBucket <= 0) {
    isSelectedBucket = false;
    ShowSprite(false);
  }
}

void BucketController::GetRewardBucket(int count) {
  counterBucket += count;
  UpdateCountBucket();
  TrySelectBucket();
}

void BucketController::UpdateCountBucket() {
  booster::SaveCount(*this, BUCKET_KEY, counterBucket);
  BoosterLabel::Show(countBucketText.get(), counterBucket);
}

}  // namespace game
