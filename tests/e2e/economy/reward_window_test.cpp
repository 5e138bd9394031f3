/*
 * Checks the window that sells boosters for gold or for a rewarded video: what its four rows show,
 * what a purchase changes in the prefs, the bucket and the analytics, and what happens when the
 * gold or the video is lacking. Most tests store the gold and an empty stock first, then try to
 * select the bucket, because that failed try is what opens the window. The bomb and help offers
 * are opened by script command instead, and the last tests go through the real board.
 */
#include "game/economy/reward_window.h"

#include <gtest/gtest.h>

#include <string>

#include "e2e/economy/economy_app.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/economy/buy_component.h"
#include "support/scene_lookup.h"

namespace economy_test {
namespace {

// A player with `gold` and no bucket left taps the bucket: the window slides in on its offers.
struct RewardWindowTest : testing::Test {
  // The balance, the empty stock and the advert state must all be in place before the bucket is
  // tried, since the rows are checked against them as soon as the window is open.
  void OpenOnEmptyBucket(int gold, const std::string& ads = "fill") {
    app.prefs().SetInt("Gold", gold);
    app.prefs().SetInt("Buckets", 0);
    // An advert takes 0.1 s to load here, so 0.3 s is enough for the video to be ready when the
    // window opens.
    app.Run("ads " + ads + "\nwait 0.3");
    app.bucket().TrySelectBucket();
    app.Run("wait 0.4\nexpect RewardWindow active");
  }
  // Counts from zero while the scene's names count from one: Row(0) is BuyRow_1, the video row.
  game::BuyComponent& Row(int i) { return *test_support::InstanceOf<game::RewardWindow>().buyComponents[i]; }

  EconomyApp app;
};

TEST_F(RewardWindowTest, TheRowsShowTheBucketOffersAndMarkWhatTheBalanceAffords) {
  OpenOnEmptyBucket(100);
  app.Run(R"(expect RewardWindow/BuyRow_1/Count text "+3"
expect RewardWindow/BuyRow_2/Count text "+6"
expect RewardWindow/BuyRow_3/Count text "+12"
expect RewardWindow/BuyRow_4/Count text "+24"
expect RewardWindow/BuyRow_1/AdButton active
expect RewardWindow/BuyRow_1/GoldButton inactive
expect RewardWindow/BuyRow_2/GoldButton text "90"
expect RewardWindow/BuyRow_3/GoldButton text "150"
expect RewardWindow/BuyRow_4/GoldButton text "250"
expect RewardWindow/BuyRow_4/AdButton inactive
expect GoldView active
expect GoldView/Text text "100")");
  EXPECT_EQ(Row(0).goldText->text, "0");
  // The video row has a price of 0 but still does not count as affordable, although 100 gold would
  // cover it.
  EXPECT_FALSE(Row(0).affordable());
  // Of the prices 90, 150 and 250, a balance of 100 covers only the first.
  EXPECT_TRUE(Row(1).affordable());
  EXPECT_FALSE(Row(2).affordable());
  EXPECT_FALSE(Row(3).affordable());
}

TEST_F(RewardWindowTest, NinetyGoldRowLeavesTenAddsSixAndArmsTheBucket) {
  OpenOnEmptyBucket(100);
  app.Run("tap RewardWindow/BuyRow_2/GoldButton\nwait 0.4\nexpect RewardWindow inactive");
  EXPECT_EQ(app.prefs().GetInt("Gold"), 10);
  EXPECT_EQ(app.prefs().GetInt("Buckets"), 6);
  // The purchase also finishes what the tap on the empty bucket began: the bucket ends up selected
  // without a second try.
  EXPECT_TRUE(app.bucket().isSelectedBucket);
  EXPECT_EQ(app.Count("main", "booster_basket_for_gold"), 1);
  EXPECT_EQ(app.Count("revenue", "booster_basket_for_gold"), 1);
}

// One app at a time: the windows and controllers are single instances.
TEST(RewardWindowOffersTest, RowsTheBalanceCannotPayCloseTheWindowAndChangeNothing) {
  // The rows cost 150 and 250, both above the 100 gold stored below.
  for (const char* row : {"BuyRow_3", "BuyRow_4"}) {
    EconomyApp fresh;
    fresh.prefs().SetInt("Gold", 100);
    fresh.prefs().SetInt("Buckets", 0);
    fresh.Run("wait 0.3");
    fresh.bucket().TrySelectBucket();
    // A refused purchase still closes the window, so the closed window alone says nothing about
    // payment; the checks below do.
    fresh.Run(std::string("wait 0.4\ntap RewardWindow/") + row +
              "/GoldButton\nwait 0.4\nexpect RewardWindow inactive");
    EXPECT_EQ(fresh.prefs().GetInt("Gold"), 100) << row;
    EXPECT_EQ(fresh.prefs().GetInt("Buckets"), 0) << row;
    EXPECT_FALSE(fresh.bucket().isSelectedBucket) << row;
    EXPECT_EQ(fresh.Count("main", "booster_basket_for_gold"), 0) << row;
  }
}

TEST_F(RewardWindowTest, ASecondTapDuringTheClosingSlideDoesNothing) {
  OpenOnEmptyBucket(200);
  // There is no wait between the taps, so the second arrives before the window has closed. The 200
  // gold would pay for two packs, leaving 20 gold and 12 buckets; 110 and 6 prove that only one
  // was sold.
  app.Run("tap RewardWindow/BuyRow_2/GoldButton\ntap RewardWindow/BuyRow_2/GoldButton\nwait 0.4");
  EXPECT_EQ(app.prefs().GetInt("Gold"), 110);
  EXPECT_EQ(app.prefs().GetInt("Buckets"), 6);
}

TEST_F(RewardWindowTest, VideoRowAddsThreeAfterTheVideo) {
  OpenOnEmptyBucket(100);
  EXPECT_TRUE(Row(0).adButton->interactable);
  // After 0.1 s the video must be on screen, and the next 1.5 s outlast its 1 s, so the reward has
  // been paid by the time the stock is read.
  app.Run("tap RewardWindow/BuyRow_1/AdButton\nwait 0.1\nexpect RewardedVideo active\nwait 1.5");
  EXPECT_EQ(app.prefs().GetInt("Buckets"), 3);
  EXPECT_TRUE(app.bucket().isSelectedBucket);
  EXPECT_EQ(app.prefs().GetInt("Gold"), 100);
  EXPECT_EQ(app.Count("main", "booster_basket_add_reward"), 1);
  EXPECT_EQ(app.Count("revenue", "booster_basket_add_reward"), 1);
  // A listener left behind would be called by the next rewarded video, whichever window started
  // it.
  EXPECT_EQ(test_support::InstanceOf<game::AdManager>().ShowRewardEvent.listenerCount(), 0);
}

TEST_F(RewardWindowTest, VideoRowIsDisabledWithoutAReadyVideo) {
  OpenOnEmptyBucket(100, "nofill");
  EXPECT_FALSE(Row(0).adButton->interactable);
  // A tap on the disabled button leaves the window open, unlike a gold row the balance cannot pay,
  // so the script has to close it with CloseButton.
  app.Run("tap RewardWindow/BuyRow_1/AdButton\nwait 0.4\nexpect RewardWindow active");
  EXPECT_EQ(app.prefs().GetInt("Buckets"), 0);
  EXPECT_EQ(app.Count("main", "booster_basket_add_reward"), 0);
  app.Run("tap RewardWindow/CloseButton\nwait 0.4\nexpect RewardWindow inactive");
}

TEST_F(RewardWindowTest, AVideoGoneByTheClickIsToldAndPaysNothing) {
  OpenOnEmptyBucket(100);
  // The button must be enabled at this point, or the tap below would test the disabled row instead
  // of a video lost after the window opened.
  ASSERT_TRUE(Row(0).adButton->interactable);
  // The waits add up to 2 s, longer than a 1 s video, so a reward paid late would still show in
  // the stock.
  app.Run(R"(ads nofill
tap RewardWindow/BuyRow_1/AdButton
wait 0.2
expect Toast/Text text "Ad is not available at the moment"
wait 0.3
expect RewardWindow inactive
wait 1.5)");
  EXPECT_EQ(app.prefs().GetInt("Buckets"), 0);
  EXPECT_EQ(app.Count("main", "booster_basket_add_reward"), 0);
}

TEST_F(RewardWindowTest, BombAndHelpRowsCarryTheirOwnPrices) {
  // Bomb prices equal the bucket's, so it is the help offers, with 180 where the bomb had 90, that
  // show the same rows being refilled for another booster.
  app.Run(R"(open-window reward bomb
wait 0.4
expect RewardWindow/BuyRow_2/GoldButton text "90"
expect RewardWindow/BuyRow_4/GoldButton text "250"
tap RewardWindow/CloseButton
wait 0.4
open-window reward help
wait 0.4
expect RewardWindow/BuyRow_1/Count text "+3"
expect RewardWindow/BuyRow_2/GoldButton text "180"
expect RewardWindow/BuyRow_3/GoldButton text "300"
expect RewardWindow/BuyRow_4/GoldButton text "540")");
}

TEST_F(RewardWindowTest, HelpForGoldRaisesTheStoredCounter) {
  app.prefs().SetInt("Gold", 200);
  app.Run("open-window reward help\nwait 0.4\ntap RewardWindow/BuyRow_2/GoldButton\nwait 0.4");
  EXPECT_EQ(app.prefs().GetInt("Gold"), 20);
  // The 7 is the count a player starts with when nothing is stored, and the 6 is the second row's
  // pack, bought for 180 of the 200 gold.
  EXPECT_EQ(app.prefs().GetInt("CountFreeHelps"), 7 + 6);
  EXPECT_EQ(app.Count("main", "booster_help_for_gold"), 1);
}

// The whole way on the real board: the empty bucket's tap opens the offers over the board, the
// gold display comes with them and leaves with them.
TEST(RewardWindowOnTheBoardTest, TheEmptyBucketOpensTheOffersAndTheBoughtPackArmsIt) {
  EconomyApp app;
  app.prefs().SetInt("Buckets", 0);
  app.prefs().SetInt("Gold", 95);
  // The second row costs 90, so 95 gold leaves 5, and the empty stock becomes 6 on the board's
  // button.
  app.Run(R"(open-picture JapanHome 4
wait 0.5
expect GoldView inactive
tap BucketButton
wait 0.5
expect RewardWindow active
expect GoldView/Text text "95"
tap RewardWindow/BuyRow_2/GoldButton
wait 0.5
expect RewardWindow inactive
expect GoldView inactive
expect BucketButton text "6"
expect-pref Gold 5)");
  EXPECT_TRUE(app.bucket().isSelectedBucket);
  app.Run("tap BackButton\nwait 0.5\nexpect GoldView active\nexpect GoldView/Text text \"5\"");
}

// The back key with the offers over the board closes the offers and keeps the board; the next
// back key leaves.
TEST(RewardWindowOnTheBoardTest, TheBackKeyClosesTheOffersBeforeItLeavesTheBoard) {
  EconomyApp app;
  app.prefs().SetInt("Buckets", 0);
  // The last check makes sure that leaving the board does not bring the offers back.
  app.Run(R"(open-picture JapanHome 4
wait 0.5
tap BucketButton
wait 0.5
expect RewardWindow active
key back
wait 0.5
expect RewardWindow inactive
expect BoardScreen active
key back
wait 0.5
expect BoardScreen inactive
expect RewardWindow inactive)");
}

}  // namespace
}  // namespace economy_test
