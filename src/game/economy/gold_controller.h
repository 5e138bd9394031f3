#pragma once

#include <functional>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/ui/ui_event.h"
#include "game/core/pref_keys.h"
#include "game/shell/singleton.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The wallet: the one currency's balance, kept only in the store ("Gold"; 40 for a new player),
// its display, and the two rewards of a finished picture.
class GoldController : public Singleton<GoldController> {
 public:
  static constexpr std::string_view GOLD_KEY = keys::GOLD;
  static constexpr int START_COUNT_GOLD = keys::GOLD_DEFAULT;
  static constexpr int WIN_LEVEL_GOLD = 10;
  static constexpr int WIN_LEVEL_GOLD_REWARD = 20;
  static constexpr float NO_AD_MESSAGE_SECONDS = 1.5f;

  // Scene data: the gold display and its text.
  engine::Ref<engine::GameObject> goldButton;
  engine::Ref<engine::Text> goldText;
  // Scene data: a coin (hidden) on the display's canvas, and the spot it flies from: gold paid
  // where the display is hidden (the board screen) flies from there to the display, which shows
  // for the moment.
  engine::Ref<engine::GameObject> flyingCoin;
  engine::Ref<engine::GameObject> flightStart;
  static constexpr float FLY_SECONDS = 0.6f;
  // How long the display stays after the coin lands.
  static constexpr float MOMENT_SECONDS = 1.4f;
  // GameController.CanHideGoldView, read and set (the game controller sits above the wallet):
  // bound by ConnectGoldView in game/library. Unbound, the display never hides.
  std::function<bool()> canHideGoldView;
  std::function<void(bool)> setCanHideGoldView;

  GoldController() { DisableUpdates(); }

  int GetGold() const;
  // Stores balance + value (saturating), saves and shows the new balance.
  void AddGold(int value);
  // Stores balance - value, saves and shows it. Callers check the balance first; a spend of a
  // negative amount or of more than the balance is refused (false, nothing changes), so the
  // balance never goes below zero.
  bool SpendGold(int value);
  void ShowGoldView();
  // Only while GameController.CanHideGoldView (the board screen); elsewhere the display stays.
  void HideGoldView();

  // The home and board screens: the display may hide only on the board, and shows again at home.
  static void SetOnBoardScreen(bool onBoard);

  // The completion window's plain button: +10, reported as "next_level_button_reward".
  void WinLevel();
  // Its video button: +20 once the rewarded video shows, reported as "next_level_button"; with no
  // video ready a toast says so and nothing is paid.
  void WinLevelReward();

 protected:
  void Start() override;

 private:
  bool CanHideView() const { return canHideGoldView && canHideGoldView(); }
  void StoreGold(long long value);
  void ShowBalance();
  // The paid gold seen on a screen that hides the display: the coin flies in, the display shows
  // for the moment and its amount swells as the coin lands.
  void ShowPayment();
  // Counts the moments in flight, so only the last one hides the display again.
  int moment_ = 0;

  // This controller's callback on the rewarded video, replaced by a second tap so that one video
  // never pays twice.
  engine::UiEvent<>::Id rewardListener_ = 0;
};

}  // namespace game
