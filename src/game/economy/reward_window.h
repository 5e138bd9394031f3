#pragma once

#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "game/dialogs/sliding_window.h"
#include "game/economy/buy_data.h"
#include "game/economy/type_booster.h"
#include "game/shell/singleton.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class BuyComponent;

// The booster offer window, opened when the bucket or the bomb is tapped with an empty stock: four
// rows for that booster, one pack for a rewarded video and three larger ones for gold. Taking an
// offer closes the window, pays, adds the pack and arms the booster.
//   closed --OpenWindow: slide in 0.3 s--> open --CloseWindow: slide out 0.3 s, then hidden--> closed
class RewardWindow : public Singleton<RewardWindow>, public SlidingWindow {
 public:
  static constexpr float SLIDE_SECONDS = 0.3f;
  static constexpr float NO_AD_MESSAGE_SECONDS = 1.5f;

  // Called with the booster on every OpenWindow.
  std::function<void(TypeBooster)> onOpenWindow;

  // Scene data (with the backdrop and the panel): the close button and the four offer rows (row i
  // shows entry i of the booster's list).
  engine::Ref<engine::Button> closeButton;
  std::vector<engine::Ref<BuyComponent>> buyComponents;

  std::vector<BuyData> bucketBuyData;
  std::vector<BuyData> bombBuyData;
  std::vector<BuyData> helpBuyData;

  RewardWindow()
      : SlidingWindow({.seconds = SLIDE_SECONDS,
                       .stopsRunningSlide = true,
                       .hideBackdrop = SlideMotion::HideBackdrop::AfterSeconds}) {
    DisableUpdates();
  }

  void OpenWindow(TypeBooster type);
  void ClickBuyButton(const BuyData& data);
  // The gold button of an offer the player could not afford: closes, buys nothing.
  void ClickBuyNotHaveGold();
  void CloseWindow();
  bool isOpen() const { return isOpen_; }

  // The offers of a booster, in row order.
  const std::vector<BuyData>& OffersFor(TypeBooster type) const;

 protected:
  void AfterAwake() override;
  void Start() override;

 private:
  void BuildOffers();
  static bool HasStock(TypeBooster type);
  static void Grant(const BuyData& data);

  bool isOpen_ = false;
};

}  // namespace game
