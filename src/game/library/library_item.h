#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/image/texture.h"
#include "game/economy/unlock_target.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// One thumbnail of a home-screen grid: a built-in picture of the current level, an entry of the
// player's own works or a picture made from a photo. It shows the picture as the player left it
// (gray, the progress thumbnail, or in colour with the finished badge), its locks (a gold price or
// a rewarded video), and opens the picture when pressed, collecting the price or playing the video
// first. The game controller makes items and sets their fields before their start step runs.
class LibraryItem : public UnlockTarget {
 public:
  static constexpr std::string_view IS_BUY = "IsBuy";
  static constexpr int PRICE = 100;
  // What the thumbnail shows, as the scene dump names it.
  static constexpr std::string_view SHOWN_GRAY = "gray";
  static constexpr std::string_view SHOWN_PROGRESS = "progress";
  static constexpr std::string_view SHOWN_COLOR = "color";

  // Scene data (the template's parts).
  engine::Ref<engine::Image> image;
  engine::Ref<engine::GameObject> adLocked, completeImage, priceSubstrate;
  engine::Ref<engine::Text> priceText;
  // Places the template's card and badges round a picture of this side (canvas units).
  std::function<void(float side)> fitParts;

  engine::Sprite colorImage, grayImage;
  // "1", "2", ... for built-in pictures; the stored entry for own works and creations.
  std::string itemName;
  // The current map level's name, taken at every start step.
  std::string mapName;
  // The picture name of an own-works entry or a creation (the entry itself); empty for the
  // library's pictures, whose picture name is mapName + "_" + itemName.
  std::string pictureName;
  // The data folder, where progress thumbnails and the files of creations are.
  std::string dataFolder;
  bool videoToUnlock = false;
  bool IsPriceLevel = false;
  bool isBuy = false;
  std::string itemStatus = "none";
  bool initialized = false;

  LibraryItem() { DisableUpdates(); }

  // The thumbnail's press.
  void OnClick();
  // The press once its locks are passed: remembers the picture and opens it (scripts open
  // pictures this way, as a tap on an unlocked thumbnail does).
  void OpenUnlocked();
  void UnlockPriceItem() override;
  engine::Sprite Preview() const override { return grayImage; }
  void HandleVideoRewarded();

  bool IsComplete() const;
  void UpdateImageSize();
  void UpdateStatus();
  void UpdateUI();
  void MarkPainted();
  void MarkUnPainted();

  // The name of the picture's stored values and files.
  std::string PictureName() const;
  // "gray", "progress", "color", or empty while nothing is shown.
  std::string_view shownImage() const { return shown_; }

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void StartStep();
  void Show(const engine::Sprite& sprite, std::string_view kind);
  void LoadProgressImage();
  void ShowProgressImage(engine::Sprite sprite, std::string reason);

  std::string_view shown_;
  std::uint64_t progressRequest_ = 0;
};

}  // namespace game
