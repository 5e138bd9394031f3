/*
 * Drives the gold wallet through its own calls and through the windows that pay into it, then
 * checks the balance, the label, the stored value and the reported events. The balance lives in
 * the "Gold" preference, and a player without that key has 40. Several tests therefore write the
 * key directly to set a balance, and others use its absence as proof that nothing was paid. The
 * video tests first make the ad available or not by script, then ask for the reward and wait for
 * the outcome.
 */
#include "game/economy/gold_controller.h"

#include <gtest/gtest.h>

#include "e2e/economy/economy_app.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/ads/break_time_window.h"
#include "game/dialogs/toast.h"
#include "game/library/game_controller.h"
#include "support/scene_lookup.h"

namespace game::wallet_test {
namespace {

struct GoldControllerTest : testing::Test {
  GoldController& gold() { return test_support::InstanceOf<GoldController>(); }
  std::string Shown() { return gold().goldText->text; }
  economy_test::EconomyApp app;
};

TEST_F(GoldControllerTest, ANewPlayerHasFortyAndTheKeyAppearsWithTheFirstChange) {
  app.Frames(1);
  EXPECT_EQ(gold().GetGold(), GoldController::START_COUNT_GOLD);
  // Reading the balance must not store it: GetGold has already answered 40 here, yet the key is
  // still absent.
  EXPECT_FALSE(app.prefs().HasKey("Gold"));
  EXPECT_EQ(Shown(), "40");
  gold().AddGold(7);
  EXPECT_EQ(app.prefs().GetInt("Gold"), 47);
  EXPECT_EQ(Shown(), "47");
}

TEST_F(GoldControllerTest, ASpendOfANegativeAmountOrMoreThanTheBalanceIsRefused) {
  struct Case {
    int balance, spend;
    bool done;
    int after;
  };
  // The edges matter most: spending all 100 is allowed and leaves 0, while 150 is refused whole
  // and takes nothing. A spend of -10 would otherwise raise 40 to 50.
  for (Case c : {Case{100, 90, true, 10}, Case{100, 100, true, 0}, Case{100, 150, false, 100},
                 Case{40, -10, false, 40}, Case{0, 1, false, 0}}) {
    // Written behind the controller's back, which works because the balance is read from the store
    // and not from a copy kept in the controller.
    app.prefs().SetInt("Gold", c.balance);
    EXPECT_EQ(gold().SpendGold(c.spend), c.done) << c.balance << " - " << c.spend;
    EXPECT_EQ(gold().GetGold(), c.after) << c.balance << " - " << c.spend;
  }
}

TEST_F(GoldControllerTest, AddingPastTheLargestBalanceStopsThere) {
  // Adding 10000 to this balance would overflow an int, so the sum has to be limited before it is
  // formed.
  app.prefs().SetInt("Gold", INT_MAX - 5);
  gold().AddGold(10000);
  EXPECT_EQ(gold().GetGold(), INT_MAX);
}

// The two completion buttons report crossed names: the plain one "next_level_button_reward".
TEST_F(GoldControllerTest, PlainCompletionButtonPaysTenAndReportsTheRewardName) {
  gold().WinLevel();
  EXPECT_EQ(gold().GetGold(), 50);
  for (const char* service : {"main", "revenue"}) {
    EXPECT_EQ(app.Count(service, "next_level_button_reward"), 1) << service;
    EXPECT_EQ(app.Count(service, "next_level_button"), 0) << service;
  }
}

TEST_F(GoldControllerTest, VideoCompletionButtonPaysTwentyOnceAfterTheVideo) {
  // The wait lets the video load; the next line makes sure of it, or the test would exercise the
  // path without a video.
  app.Run("ads fill\nwait 0.3");
  ASSERT_TRUE(test_support::InstanceOf<AdManager>().CanShowReward());
  gold().WinLevelReward();
  gold().WinLevelReward();  // a second tap while the video plays
  app.Run("wait 1.5");
  // 40 plus 20. Had the second tap counted as well, the balance would be 80.
  EXPECT_EQ(gold().GetGold(), 60);
  // A listener left behind would pay again when some later video is rewarded.
  EXPECT_EQ(test_support::InstanceOf<AdManager>().ShowRewardEvent.listenerCount(), 0);
  EXPECT_GE(app.Count("main", "next_level_button"), 1);
  EXPECT_EQ(app.Count("main", "next_level_button_reward"), 0);
}

TEST_F(GoldControllerTest, VideoCompletionButtonWithoutAVideoSaysSoAndPaysNothing) {
  app.Run("ads nofill\nwait 0.3");
  gold().WinLevelReward();
  // The last wait leaves time for a late payment to show up before the balance is checked.
  app.Run("wait 0.2\nexpect Toast/Text text \"Ad is not available at the moment\"\nwait 1.5");
  EXPECT_EQ(gold().GetGold(), 40);
  EXPECT_FALSE(app.prefs().HasKey("Gold"));
  EXPECT_EQ(app.Count("main", "next_level_button"), 0);
}

TEST_F(GoldControllerTest, TheBreakTimeNoticePaysIntoTheWallet) {
  BreakTimeWindow& breakTime = test_support::InstanceOf<BreakTimeWindow>();
  // The hook must already be connected when the window pays through it.
  ASSERT_TRUE(breakTime.addGold);
  breakTime.addGold(BreakTimeWindow::COUNT_GOLD);
  EXPECT_EQ(gold().GetGold(), 45);
  EXPECT_EQ(Shown(), "45");
}

TEST_F(GoldControllerTest, TheDisplayHidesOnlyOnTheBoardScreen) {
  engine::GameObject& view = *gold().goldButton;
  gold().HideGoldView();
  EXPECT_TRUE(view.activeSelf()) << "no game controller: the home screen";

  engine::GameObject& controllerObject = app.scene().CreateObject("GameControllerForTest");
  auto& controller = controllerObject.AddComponent<GameController>();
  // Now a game controller exists, but its flag is still off, so the display stays. Hiding needs
  // both the controller and the flag.
  gold().HideGoldView();
  EXPECT_TRUE(view.activeSelf());
  controller.CanHideGoldView = true;
  gold().HideGoldView();
  EXPECT_FALSE(view.activeSelf());
  // The flag is still on here: showing does not depend on it.
  gold().ShowGoldView();
  EXPECT_TRUE(view.activeSelf());
}

}  // namespace
}  // namespace game::wallet_test
