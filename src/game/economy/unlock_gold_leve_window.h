#pragma once

#include "engine/core/ref.h"
#include "engine/ui/ui_event.h"
#include "game/economy/unlock_target.h"
#include "game/shell/singleton.h"

namespace engine {
class Button;
class Image;
class GameObject;
}  // namespace engine

namespace game {

// UnlockGoldLeveWindow: the window that unlocks a gold-priced picture by video (name and spelling
// are the design's). It offers the picture for a rewarded video instead of its gold. Without a
// ready video the unlock button does nothing and the window stays open.
class UnlockGoldLeveWindow : public Singleton<UnlockGoldLeveWindow> {
 public:
  static constexpr float SLIDE_SECONDS = 0.3f;
  static constexpr float PARKED_X = 1200;
  static constexpr float NO_AD_MESSAGE_SECONDS = 1.5f;

  // Scene data.
  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::GameObject> substrate;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> unlockButton;
  // The picture to unlock, shown when its item has a preview.
  engine::Ref<engine::Image> pictureImage;
  // Set by OpenWindow; reads as none once the item is gone.
  engine::Ref<UnlockTarget> libraryItem;

  UnlockGoldLeveWindow() { DisableUpdates(); }

  void OpenWindow(UnlockTarget* item);
  void HideWindow();
  void ClickUnlock();
  bool isOpen() const { return isOpen_; }

 protected:
  void Start() override;

 private:
  bool isOpen_ = false;
  // This window's callback on the rewarded video, replaced by a second tap so that one video
  // never unlocks twice.
  engine::UiEvent<>::Id rewardListener_ = 0;
};

}  // namespace game
