#pragma once

#include <string_view>

#include "engine/core/ref.h"
#include "engine/image/texture.h"
#include "engine/ui/ui_event.h"
#include "game/core/pref_keys.h"
#include "game/economy/armed_booster.h"
#include "game/shell/singleton.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// The bucket booster's stock, its arming and whether a bucket fill runs. The board reads the flags
// and calls PaintWithBucket / EndPaintWithBucket around its fill.
//   idle    -> tap with stock -> armed; tap without stock -> reward window
//   armed   -> tap -> idle; a tile tap -> filling
//   filling -> fill ends -> armed while stock is left, idle when it is used up
class BucketController : public Singleton<BucketController> {
 public:
  static constexpr std::string_view BUCKET_KEY = keys::BUCKETS;
  static constexpr int DEFAULT_COUNT_BUCKET = keys::BUCKETS_DEFAULT;
  static constexpr float SCALE_TEXT_PLUS = 2.5f;

  int counterBucket = 0;
  bool isSelectedBucket = false;
  bool isPaintBucketNow = false;

  // Scene data. The image shows bucketSprite, or bucketSelectedSprite while armed; it defaults to
  // the Image on the button's object. countBucketText defaults to the first Text inside the button.
  engine::Ref<engine::Button> bucketButton;
  engine::Ref<engine::Image> bucketImage;
  engine::Sprite bucketSprite, bucketSelectedSprite;
  engine::Ref<engine::Text> countBucketText;

  BucketController() { DisableUpdates(); }

  // For the scene builder: sets the button and its art and binds the click, whether or not the
  // controller has awoken yet. A null image means the Image on the button's object.
  void SetButton(engine::Button* button, engine::Image* image, engine::Sprite normal,
                 engine::Sprite selected);

  bool GetIsSelectedBucket() const { return isSelectedBucket; }
  bool GetIsPaintBucketNow() const { return isPaintBucketNow; }
  void ShowBucketButton();
  void HideBucketButton();
  // The button's action.
  void TrySelectBucket();
  // Disarms.
  void CancelPaint();
  // Start and end of a fill: the start spends one bucket.
  void PaintWithBucket();
  void EndPaintWithBucket();
  // Adds to the stock, then acts as a tap: arms an idle bucket, disarms an armed one.
  void GetRewardBucket(int count);
  // Stores and saves the stock and redraws the label.
  void UpdateCountBucket();

  // The shared arming and stock logic (the other booster's TrySelect reaches it).
  ArmedBooster& core() { return core_; }

 protected:
  void AfterAwake() override;
  void Start() override;

 private:
  // After the fields it works on, so they exist when it is made.
  ArmedBooster core_{*this,
                     {BUCKET_KEY, DEFAULT_COUNT_BUCKET, TypeBooster::Bucket, "BucketController", "bucket"},
                     {counterBucket, isSelectedBucket, isPaintBucketNow, bucketButton, bucketImage,
                      bucketSprite, bucketSelectedSprite, countBucketText}};
};

}  // namespace game
