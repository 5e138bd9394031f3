/*
 * Opens the random-present window in the headless scene and checks which rewards come up and what
 * claiming one changes in the prefs, the bucket and the analytics. The draw is left random, so a
 * test that needs one particular reward reopens the window until it appears. Whether a claim pays
 * depends on the advert state, which the scripts set before tapping the button.
 */
#include <gtest/gtest.h>

#include <array>

#include "e2e/economy/economy_app.h"
#include "engine/core/game_object.h"
#include "game/ads/ad_manager.h"
#include "game/economy/random_present_window.h"
#include "support/scene_lookup.h"

namespace economy_test {
namespace {

struct PresentWindowTest : testing::Test {
  game::RandomPresentWindow& window() {
    return test_support::ComponentAt<game::RandomPresentWindow>(app.scene(), "/EconomyWindows");
  }
  // Opens the window until it draws `reward`.
  void OpenOn(game::TypePresentReward reward) {
    // A given reward has a chance of about 1/3 per opening, so 100 misses in a row come to
    // (2/3)^100, about 2.5e-18.
    for (int i = 0; i < 100; ++i) {
      app.Run("open-window present\nwait 0.4");
      if (window().typePresentReward == reward) return;
      app.Run("tap RandomPresentWindow/CloseButton\nwait 0.4");
    }
    // FAIL returns from this helper only; the calling test carries on after it.
    FAIL() << "never drew the reward";
  }
  EconomyApp app;
};

TEST_F(PresentWindowTest, EachRewardComesUpAboutAThirdOfTheTime) {
  constexpr int DRAWS = 3000;
  std::array<int, 3> counts{};
  for (int i = 0; i < DRAWS; ++i) {
    window().OpenWindow();
    // The enum value is the array index, so the three rewards must be numbered 0 to 2.
    ++counts[static_cast<int>(window().typePresentReward)];
    window().HideWindow();
  }
  // Three standard deviations of a binomial(3000, 1/3) are about 77 draws.
  for (int count : counts) EXPECT_NEAR(count, DRAWS / 3, 80);
}

TEST_F(PresentWindowTest, ADrawnBucketPaysTwoAfterTheVideoAndArmsIt) {
  app.Run("ads fill\nwait 0.3");
  // The 5 stands in when no stock is stored yet; the claim must then store 7.
  int before = app.prefs().GetInt("Buckets", 5);
  OpenOn(game::TypePresentReward::Bucket);
  // The window is gone 0.5 s after the tap, while the 1 s video still runs; the further 1.5 s let
  // it end before the payment is checked.
  app.Run(R"(expect RandomPresentWindow/Reward/Count text "+2"
tap GetPresentButton
wait 0.5
expect RandomPresentWindow inactive
wait 1.5)");
  EXPECT_EQ(app.prefs().GetInt("Buckets"), before + 2);
  EXPECT_TRUE(app.bucket().isSelectedBucket);
  EXPECT_EQ(app.Count("main", "gift_claim_reward"), 1);
  EXPECT_EQ(app.Count("revenue", "gift_claim_reward"), 1);
}

TEST_F(PresentWindowTest, ADrawnGoldPaysThirty) {
  app.Run("ads fill\nwait 0.3");
  OpenOn(game::TypePresentReward::Gold);
  app.Run("expect RandomPresentWindow/Reward/Count text \"+30\"\ntap GetPresentButton\nwait 1.5");
  // No gold is set here, so 70 is a starting balance of 40 plus the drawn 30.
  EXPECT_EQ(app.prefs().GetInt("Gold"), 70);
}

TEST_F(PresentWindowTest, WithoutAVideoTheButtonJustClosesTheWindow) {
  app.Run("ads nofill\nwait 0.3\nopen-window present\nwait 0.4\ntap GetPresentButton\nwait 0.4");
  app.Run("expect RandomPresentWindow inactive\nexpect Toast/Text inactive");
  // A missing key shows that nothing was written at all, which a comparison with the starting
  // balance could not tell.
  EXPECT_FALSE(app.prefs().HasKey("Gold"));
  EXPECT_EQ(app.Count("main", "gift_claim_reward"), 0);
  EXPECT_EQ(test_support::InstanceOf<game::AdManager>().ShowRewardEvent.listenerCount(), 0);
}

// A present claimed at home, before any picture opens, is in the stock the board shows.
TEST(PresentAtHomeTest, BoostersClaimedBeforeTheBoardReachTheStoredStock) {
  EconomyApp app;
  app.Run("ads fill\nwait 0.3");
  auto& window = test_support::ComponentAt<game::RandomPresentWindow>(app.scene(), "/EconomyWindows");
  window.OpenWindow();
  // Each further call draws again without closing the window; the assertion below catches a loop
  // that ran out of tries.
  for (int i = 0; i < 100 && window.typePresentReward != game::TypePresentReward::Bomb; ++i)
    window.OpenWindow();
  ASSERT_EQ(window.typePresentReward, game::TypePresentReward::Bomb);
  app.Run("wait 0.4\ntap GetPresentButton\nwait 1.5\nexpect-pref Bomb 7");
  app.Run("open-picture JapanHome 1\nwait 0.2\nexpect BombButton text \"7\"");
}

}  // namespace
}  // namespace economy_test
