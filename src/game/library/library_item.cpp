/*
 * Turns the stored state of a picture into what its thumbnail shows, and a press into a payment, a
 * video or an opened picture. The start step, run at the first start and again at later enablings,
 * reads the status from the scene's store, refreshes locks and badges, and picks the gray,
 * progress or colour image. A progress image arrives later through a callback, guarded by a
 * request counter that MarkPainted and MarkUnPainted also advance. The store holds the lasting
 * state; itemStatus and isBuy are copies the start step refreshes once both images are there.
 */
#include "game/library/library_item.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/ads/analytics_events.h"
#include "game/core/c_utils.h"
#include "game/core/item_status.h"
#include "game/core/picture_name.h"
#include "game/core/pref_keys.h"
#include "game/core/scene_store.h"
#include "game/dialogs/toast.h"
#include "game/economy/gold_controller.h"
#include "game/library/game_controller.h"
#include "game/library/map_link.h"
#include "game/shell/local_picture.h"

namespace game {

void LibraryItem::Start() {
  StartStep();
}

// Shown again after its first start (a tab shown, the home screen back from the board): the
// status and the picture may have changed meanwhile.
void LibraryItem::OnEnable() {
  if (initialized) StartStep();
}

void LibraryItem::StartStep() {
  mapName = map_link::CurrentLevelName();
  if (!colorImage || !grayImage) {
    // An entry named by its files (a picture made from a photo): a missing file leaves the item
    // without images.
    if (!itemName.empty() && !initialized) {
      // Files are tried only until the first step has finished, so a missing picture is not looked
      // for again each time the item is shown. Load writes the reason only when it fails; if both
      // fail, the warning carries the gray one's.
      const std::string name = pictureName.empty() ? itemName : pictureName;
      std::string reason;
      if (!colorImage) colorImage = LocalPicture::Load(dataFolder, LocalPicture::ColorFile(name), &reason);
      if (!grayImage) grayImage = LocalPicture::Load(dataFolder, LocalPicture::GrayFile(name), &reason);
      if (!colorImage || !grayImage) engine::Log::Warning("LibraryItem \"" + name + "\": " + reason);
    }
  }
  if (colorImage && grayImage) {
    // The status comes first, since UpdateUI chooses the finished badge and the image from
    // itemStatus.
    UpdateStatus();
    UpdateUI();
  }
  initialized = true;
}

std::string LibraryItem::PictureName() const {
  if (!pictureName.empty()) return pictureName;
  // Before the first start step mapName may still be empty, so the current level's name stands in
  // for it.
  return PictureName::Library(mapName.empty() ? map_link::CurrentLevelName() : mapName, itemName);
}

void LibraryItem::UpdateStatus() {
  engine::Prefs* prefs = SceneStore(*this);
  const std::string key = keys::ItemStatus(PictureName());
  itemStatus = prefs && prefs->HasKey(key) ? prefs->GetString(key) : std::string(ItemStatus::NONE);
}

void LibraryItem::UpdateUI() {
  const bool unlocked = CUtils::GetBool(keys::AdUnlocked(itemName, mapName), false);
  // A stored unlock clears the lock, but a missing one does not put a lock on a picture that had
  // none.
  videoToUnlock = videoToUnlock && !unlocked;
  if (engine::GameObject* badge = adLocked.get()) badge->SetActive(videoToUnlock);
  if (engine::GameObject* badge = completeImage.get()) badge->SetActive(itemStatus == ItemStatus::COMPLETE);
  if (engine::GameObject* badge = priceSubstrate.get()) badge->SetActive(false);

  engine::Prefs* prefs = SceneStore(*this);
  const int bought = prefs ? prefs->GetInt(keys::IsBuy(mapName, itemName), 0) : 0;
  isBuy = bought == 1;
  // With both locks the video badge stands alone; the price badge, hidden above, returns only for
  // a picture neither bought nor behind a video.
  if (IsPriceLevel) {
    if (videoToUnlock) {
      engine::Log::Info("Level Is Price and Is Ad");
    } else if (bought != 1) {
      if (engine::Text* text = priceText.get()) text->text = std::to_string(PRICE);
      if (engine::GameObject* badge = priceSubstrate.get()) badge->SetActive(true);
    }
  }

  if (itemStatus == ItemStatus::NONE) {
    Show(grayImage, SHOWN_GRAY);
  } else if (itemStatus == ItemStatus::COMPLETE) {
    Show(colorImage, SHOWN_COLOR);
  } else if (itemStatus == ItemStatus::PAINTING) {
    // The picture untouched until the thumbnail is decoded (off the main thread), and for good when
    // it is lost or damaged (the app killed while writing it, a cleared folder): never a blank card.
    Show(grayImage, SHOWN_GRAY);
    LoadProgressImage();
  }
  UpdateImageSize();
}

void LibraryItem::LoadProgressImage() {
  // Only the latest request may show its answer: the status can change before an older one comes.
  const std::uint64_t request = ++progressRequest_;
  // The answer may come after the item is gone, so the callback holds a Ref and tests it first.
  engine::Ref<LibraryItem> self(*this);
  LocalPicture::LoadLater(
      scene(), dataFolder, PictureName() + ".png",
      [self, request](engine::Sprite sprite, const std::string& reason) {
        LibraryItem* item = self.get();
        // After requests 1 and 2, answer 1 finds the counter at 2 and is dropped, whichever comes
        // first. The status test covers a change that made no new request.
        if (!item || item->progressRequest_ != request || item->itemStatus != ItemStatus::PAINTING) return;
        item->ShowProgressImage(std::move(sprite), reason);
      });
}

void LibraryItem::ShowProgressImage(engine::Sprite sprite, std::string reason) {
  // A thumbnail of another size than the picture is some other file: it reads as missing too.
  const int width = static_cast<int>(colorImage.rect.width),
            height = static_cast<int>(colorImage.rect.height);
  if (sprite && colorImage && (sprite.texture->width() != width || sprite.texture->height() != height)) {
    reason = "it is " + std::to_string(sprite.texture->width()) + " x " +
             std::to_string(sprite.texture->height()) + " pixels, the picture " + std::to_string(width) +
             " x " + std::to_string(height);
    sprite = {};
  }
  // A failed load and a wrong size meet here; returning leaves the gray picture that UpdateUI put
  // up before asking.
  if (!sprite) {
    engine::Log::Warning("LibraryItem \"" + PictureName() + "\": no progress image (" + reason +
                         "); showing the gray picture");
    return;
  }
  Show(sprite, SHOWN_PROGRESS);
  UpdateImageSize();
}

void LibraryItem::Show(const engine::Sprite& sprite, std::string_view kind) {
  if (engine::Image* picture = image.get()) picture->sprite = sprite;
  shown_ = kind;
}

void LibraryItem::UpdateImageSize() {
  const GameController* controller = GameController::TryInstance();
  const float cellSize = controller ? controller->cellSize : 0;
  // A cell of 300 gives a side of 270; a cell of 400 would give 360 and is held at 330. Without a
  // controller the side is 0.
  const float side = std::min(0.9f * cellSize, 330.0f);
  if (engine::Image* picture = image.get())
    engine::RectTransform::Of(picture->gameObject()).SetSize({side, side});
  if (fitParts) fitParts(side);
}

bool LibraryItem::IsComplete() const {
  // Asks the store rather than itemStatus, which can lag behind it until the next start step.
  engine::Prefs* prefs = SceneStore(*this);
  return prefs && prefs->GetString(keys::ItemStatus(PictureName())) == ItemStatus::COMPLETE;
}

void LibraryItem::OnClick() {
  engine::Prefs* prefs = SceneStore(*this);
  // Gold is settled before the video, so a picture with both locks costs 100 and then still needs
  // the video. With 99 gold the press ends here and nothing changes. Setting isBuy keeps the next
  // press from paying again.
  if (IsPriceLevel && !isBuy) {
    GoldController* gold = GoldController::TryInstance();
    if (!gold || gold->GetGold() < PRICE) return;
    if (prefs) prefs->SetInt(keys::IsBuy(mapName, itemName), 1);
    gold->SpendGold(PRICE);
    isBuy = true;
    if (engine::GameObject* badge = priceSubstrate.get()) badge->SetActive(false);
  }
  if (!videoToUnlock) {
    OpenUnlocked();
    return;
  }
  AdManager* ads = AdManager::TryInstance();
  if (ads && ads->CanShowReward()) {
    AnalyticsEvents::Report("click_reward_level");
    // The thumbnail may be destroyed while the video plays, so the listener checks a Ref before
    // using it.
    engine::Ref<LibraryItem> self(*this);
    ads->ShowRewardEvent.AddListener([self] {
      if (AdManager* manager = AdManager::TryInstance()) manager->ShowRewardEvent.RemoveAllListeners();
      if (LibraryItem* item = self.get()) item->HandleVideoRewarded();
    });
    ads->ShowReward();
    return;
  }
  AnalyticsEvents::Report("ad_not_ready");
  Toast::Show(Toast::AD_NOT_AVAILABLE, 1.5f);
}

void LibraryItem::OpenUnlocked() {
  engine::Prefs* prefs = SceneStore(*this);
  if (prefs) {
    prefs->SetString(keys::STATUS_ITEAM_KEY, itemName);
    // This also covers a purchase that OnClick has just recorded with SetInt and does not save
    // itself.
    prefs->Save();
  }
  GameController* controller = GameController::TryInstance();
  if (!controller) return;
  // The back button is hidden for a finished picture; without a store it stays.
  if (engine::GameObject* back = controller->buttonBack.get())
    back->SetActive(!prefs || prefs->GetString(keys::ItemStatus(PictureName())) != ItemStatus::COMPLETE);
  controller->OnLibraryItemClicked(*this);
}

void LibraryItem::HandleVideoRewarded() {
  videoToUnlock = false;
  if (engine::GameObject* badge = adLocked.get()) badge->SetActive(false);
  // The same key is read by UpdateUI, so later start steps keep the video lock off.
  CUtils::SetBool(keys::AdUnlocked(itemName, mapName), true);
  if (GameController* controller = GameController::TryInstance()) controller->OnLibraryItemClicked(*this);
}

// Records the picture as bought without touching the gold. As isBuy is then true, OnClick passes
// over the price and goes on to the video or the picture.
void LibraryItem::UnlockPriceItem() {
  if (engine::Prefs* prefs = SceneStore(*this)) {
    prefs->SetInt(keys::IsBuy(mapName, itemName), 1);
    prefs->Save();
  }
  isBuy = true;
  OnClick();
}

void LibraryItem::MarkPainted() {
  // Makes a progress image still on its way outdated. itemStatus is not changed here and may still
  // be PAINTING, so without this a late answer would cover the colour picture.
  ++progressRequest_;
  Show(colorImage, SHOWN_COLOR);
  engine::Prefs* prefs = SceneStore(*this);
  if (!prefs) return;
  auto list = CUtils::BuildListFromString<std::string>(prefs->GetString(keys::MYWORK_ITEMS));
  // The name is added only when absent, so painting a picture again does not list it twice.
  if (std::find(list.begin(), list.end(), itemName) == list.end()) list.push_back(itemName);
  prefs->SetString(keys::MYWORK_ITEMS, CUtils::BuildStringFromCollection(list));
}

void LibraryItem::MarkUnPainted() {
  // Outdates a pending progress image, which could otherwise replace the gray picture, as
  // itemStatus keeps its old value here.
  ++progressRequest_;
  engine::Prefs* prefs = SceneStore(*this);
  Show(grayImage, SHOWN_GRAY);
  if (!prefs) return;
  // With the key gone, the next UpdateStatus reads NONE.
  prefs->DeleteKey(keys::ItemStatus(PictureName()));
  auto list = CUtils::BuildListFromString<std::string>(prefs->GetString(keys::MYWORK_ITEMS));
  std::erase(list, itemName);
  prefs->SetString(keys::MYWORK_ITEMS, CUtils::BuildStringFromCollection(list));
}

}  // namespace game
