/*
 * Maintains a chain of images, each derived from the one before: the fitted photo, its crop at the
 * current pan and zoom, the crop reduced to the slider's grid, and the gray of that grid. A pan or
 * zoom restarts the chain at the crop, a slider change only at the grid. Reset empties the chain,
 * and the later steps return early while their source is missing. Apply stores the last two images
 * as a picture and passes them to the board through GameState.
 */
#include "game/create/create_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/image/texture_resize.h"
#include "engine/store/prefs.h"
#include "engine/task/job_queue.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/core/game_state.h"
#include "game/core/pref_keys.h"
#include "game/create/color_merge.h"
#include "game/create/creation_store.h"
#include "game/create/frame_crop.h"
#include "game/create/gray_image.h"
#include "game/dialogs/toast.h"
#include "game/map/level_key.h"
#include "game/map/map_controller.h"
#include "game/shell/timer.h"

namespace game {
namespace {

void ShowNothing(engine::Image* target) {
  if (!target) return;
  target->sprite = {};
  target->SetEnabled(false);
}

void Show(engine::Image* target, engine::Sprite sprite) {
  if (!target) return;
  target->sprite = std::move(sprite);
  target->SetEnabled(true);
}

}  // namespace

void CreateManager::Reset() {
  if (engine::Button* apply = applyButton.get()) apply->interactable = false;
  imageTexture.reset();
  imageColors.clear();
  originalWidth = 0;
  frameTexture.reset();
  colorTexture.reset();
  colorTextureColors.clear();
  grayTexture.reset();
  graySprite = {};
  ShowNothing(image.get());
  ShowNothing(frameView.get());
  ShowNothing(preview.get());
  scale = 1;
  if (engine::Image* photo = image.get()) photo->transform().SetLocalScale({1, 1, 0});
  // Sends a change, which does nothing without a photo.
  if (engine::Slider* s = slider.get()) s->SetValue((s->minValue() + s->maxValue()) / 2);
}

void CreateManager::Load() {
  // Loads a copy because LoadImage resizes its texture in place and would otherwise alter
  // testTexture itself.
  if (testTexture) LoadImage(std::make_shared<engine::Texture>(*testTexture));
}

void CreateManager::LoadImage(std::shared_ptr<engine::Texture> photo) {
  if (!photo || photo->width() < 1 || photo->height() < 1) return;
  const PhotoFit fit = FitPhoto(photo->width(), photo->height());
  engine::ResizeNearest(*photo, fit.width, fit.height, scene().GetService<engine::JobQueue>());
  photo->linearFilter = false;
  imageTexture = std::move(photo);
  if (engine::Button* apply = applyButton.get()) apply->interactable = true;
  // The width after fitting, not the picked file's: it is the row length of imageColors, which
  // CropFrame needs to find a pixel.
  originalWidth = imageTexture->width();
  imageColors = imageTexture->pixels();
  if (engine::Image* photoImage = image.get()) {
    Show(photoImage, engine::Sprite::FromTexture(imageTexture));
    auto& rect = engine::RectTransform::Of(photoImage->gameObject());
    // With the pivot at the lower-left corner, the anchored position is the offset CropFrame
    // expects. A 3000 x 4000 photo becomes 200 x 267 at (0, -33), so the first crop starts at row
    // 33.
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({static_cast<float>(fit.width), static_cast<float>(fit.height)});
    rect.SetAnchoredPosition({static_cast<float>(fit.x), static_cast<float>(fit.y)});
    if (frameView) photoImage->SetEnabled(false);
  }
  UpdateTexture();
}

void CreateManager::UpdateTexture() {
  if (!imageTexture) return;
  engine::Vec2 position;
  if (engine::Image* photoImage = image.get())
    position = engine::RectTransform::Of(photoImage->gameObject()).anchoredPosition();
  // Cuts from the fitted pixels, never from an earlier crop. At scale 2 and position (-100, -120)
  // it takes 100 x 100 pixels from column 50, row 60.
  frameTexture = CropFrame(imageColors, originalWidth, imageTexture->height(), position, scale);
  if (frameTexture && frameView) {
    frameTexture->linearFilter = false;
    Show(frameView.get(), engine::Sprite::FromTexture(frameTexture));
  }
  UpdateColorTexture();
}

int CreateManager::GridDivisor() const {
  engine::Slider* s = slider.get();
  if (!s) return 1;
  // Mirrors the value within the slider's range: with a range of 2 to 10, a value of 3 gives 9 and
  // a value of 10 gives 2.
  return static_cast<int>(std::lround(s->minValue() + s->maxValue() - s->value()));
}

void CreateManager::UpdateColorTexture() {
  if (!frameTexture) return;
  // Works on a copy so that frameTexture keeps the full crop; otherwise moving the slider back to
  // a finer grid could not recover the lost detail.
  colorTexture = std::make_shared<engine::Texture>(*frameTexture);
  const int d = GridDivisor();
  if (d != 1 && d > 0) {
    // Integer division drops the remainder: a 125-pixel crop with divisor 4 gives a 31 x 31 grid.
    // The lower bound of 1 covers a divisor larger than the crop's side.
    const int grid = std::max(1, frameTexture->width() / d);
    engine::ResizeNearest(*colorTexture, grid, grid, scene().GetService<engine::JobQueue>());
  }
  colorTextureColors = colorTexture->pixels();
  if (!grayTexture) grayTexture = std::make_shared<engine::Texture>(0, 0);
  FillGrayImage(*colorTexture, *grayTexture);
  grayTexture->linearFilter = false;
  ShowPreview();
}

void CreateManager::ShowPreview() {
  graySprite = engine::Sprite::FromTexture(grayTexture);
  Show(preview.get(), graySprite);
}

void CreateManager::OnDrag() {
  if (imageTexture) UpdateTexture();
}

void CreateManager::OnSliderChanged() {
  if (imageTexture) UpdateColorTexture();
}

// Changes the pivot without moving the photo on screen, by shifting the position as far as the
// pivot travels. For width 200 at scale 2, going from pivot 0 to 0.5 adds 200 to x. It relies on
// `scale` matching the transform's current scale.
void CreateManager::SetPivot(engine::RectTransform& rect, engine::Vec2 pivot) {
  const engine::Vec2 size = rect.sizeDelta();
  const engine::Vec2 old = rect.pivot();
  rect.SetPivot(pivot);
  engine::Vec2 position = rect.anchoredPosition();
  position.x -= size.x * scale * (old.x - pivot.x);
  position.y -= size.y * scale * (old.y - pivot.y);
  rect.SetAnchoredPosition(position);
}

void CreateManager::Zoom(bool isZoomIn) {
  engine::Image* photoImage = image.get();
  if (!imageTexture || !photoImage) return;
  if (isZoomIn && scale >= MAX_SCALE) return;
  if (!isZoomIn && scale <= MIN_SCALE) return;
  auto& rect = engine::RectTransform::Of(photoImage->gameObject());
  const engine::Vec2 at = rect.anchoredPosition();
  const auto w = static_cast<float>(imageTexture->width()), h = static_cast<float>(imageTexture->height());
  // Puts the pivot on the photo point lying at (150, 150) in the frame, so scaling leaves that
  // point where it is. From x = 0, width 200 and scale 1, the pivot is 0.75; after the step to
  // 1.2, returning the pivot to 0 gives x = 150 - 240 * 0.75 = -30. The first SetPivot must run
  // with the old scale and the second with the new one.
  SetPivot(rect, {(150 - at.x) / (scale * w), (150 - at.y) / (scale * h)});
  scale += isZoomIn ? SCALE_STEP : -SCALE_STEP;
  photoImage->transform().SetLocalScale({scale, scale, 0});
  SetPivot(rect, {0, 0});
  Timer::Schedule(this, 0, [this] { UpdateTexture(); });
}

bool CreateManager::Apply() {
  if (!colorTexture || !grayTexture) return false;
  const int w = colorTexture->width(), h = colorTexture->height();
  // Merged into a copy: should the files fail, the edit view stays as it was for another try.
  std::vector<std::uint8_t> merged = colorTextureColors;
  MergeSimilarColors(merged, w);
  auto color = std::make_shared<engine::Texture>(w, h, merged);
  color->linearFilter = false;

  engine::Prefs* prefs = scene().GetService<engine::Prefs>();
  if (!prefs) return false;
  const MapController* map = MapController::TryInstance();
  const std::string_view level = LevelKeyName(map ? map->GetCurrentLevelKey() : LevelKey::JapanHome);
  std::string error;
  auto name = CreationStore::Add(*prefs, dataFolder, level, *color, *grayTexture, &error);
  // No member or GameState field has changed yet, so returning here leaves the view ready for
  // another Apply.
  if (!name) {
    engine::Log::Error("CreateManager: the picture was not stored: " + error);
    Toast::Show(COULD_NOT_SAVE);
    return false;
  }
  engine::Log::Info("CreateManager: made " + *name);
  colorTextureColors = std::move(merged);
  colorTexture = color;
  // GameState must be filled before gotoMainScreen runs, since that call opens the picture named
  // here.
  GameState::colorImage = engine::Sprite::FromTexture(colorTexture);
  GameState::grayImage = graySprite;
  GameState::libraryItemName = *name;
  // The picture opened last, as a tap on its thumbnail stores it: otherwise finishing it would
  // reveal (and move the map's camera to) the level element of the library picture opened before.
  prefs->SetString(keys::STATUS_ITEAM_KEY, *name);
  // Add saved the store before this key was set, so the key needs a save of its own.
  prefs->Save();
  // The board now holds the gray texture: a later preview draws into a new one.
  grayTexture.reset();
  if (gotoMainScreen) gotoMainScreen();
  return true;
}

}  // namespace game
