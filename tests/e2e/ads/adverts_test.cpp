/*
 * Drives the headless app with scripts of taps, waits and expectations, and checks which advert
 * objects turn active, what a rewarded video grants and which analytics lines come out. The tests
 * that build an AdsApp start adverts by calling game code or by script commands, then run frames
 * before they check the scene. With the tutorial done, the app has already run once and quit, so
 * counts over the analytics can include lines from that first run. One test goes through
 * RunHueville instead and reads the analytics file after the exit.
 */
#include <gtest/gtest.h>

#include "e2e/ads/ads_app.h"
#include "engine/input/input.h"
#include "game/ads/ad_manager.h"
#include "game/ads/board_visit.h"
#include "game/ads/c_utils_ads.h"
#include "support/scene_lookup.h"

namespace ads_e2e {
namespace {

namespace CUtils = game::CUtils;

TEST(AdvertsE2eTest, AnInterstitialIsAFullScreenCardThatItsCloseControlOrFiveSecondsClose) {
  AdsApp a(/*tutorialDone=*/true);
  ASSERT_TRUE(a.Run("wait 1\nexpect Interstitial inactive"));
  CUtils::ShowInterstitialAd();
  ASSERT_TRUE(a.Run(
      "frames 1\nexpect Interstitial active\ntap Interstitial/CloseButton\nexpect Interstitial inactive"));
  ASSERT_TRUE(a.Run("wait 1"));
  CUtils::ShowInterstitialAd();
  // The two waits bracket the five seconds: the card is still up at 4.9 s and gone by 5.1 s.
  ASSERT_TRUE(a.Run("wait 4.9\nexpect Interstitial active\nwait 0.2\nexpect Interstitial inactive"));
  EXPECT_EQ(a.Count("revenue show_interstitial"), 2);
  EXPECT_EQ(a.Count("main show_video_ad"), 2);
  EXPECT_EQ(a.Count("revenue revenue_action"), 2);
}

TEST(AdvertsE2eTest, OnAFreshInstallNoInterstitialShowsBeforeTheTutorialOpened) {
  AdsApp a(/*tutorialDone=*/false);
  ASSERT_TRUE(a.Run("wait 1"));
  // The call is the same as on a second day; only the unfinished tutorial makes it show nothing
  // and log no showing.
  CUtils::ShowInterstitialAd();
  ASSERT_TRUE(a.Run("frames 1\nexpect Interstitial inactive"));
  EXPECT_EQ(a.Count("revenue show_interstitial"), 0);
}

TEST(AdvertsE2eTest, ARewardedVideoCountsDownAndGrantsOnceEvenWhenClosedEarly) {
  AdsApp a(true);
  ASSERT_TRUE(a.Run("wait 1"));
  auto* ads = game::AdManager::TryInstance();
  ASSERT_NE(ads, nullptr);
  int granted = 0;
  auto watch = [&] {
    // The listener clears the event before it counts. Left in place, it would run again on the
    // second showing beside the new one, and the total would be 3 instead of 2.
    ads->ShowRewardEvent.AddListener([&] {
      ads->ShowRewardEvent.RemoveAllListeners();
      ++granted;
    });
    ads->ShowReward();
  };
  watch();
  // The grant arrives inside ShowReward, before any frame runs, so closing the video early cannot
  // lose it.
  EXPECT_EQ(granted, 1);
  // With about 0.9 s left the text still reads 1; one more second takes the video past its five.
  ASSERT_TRUE(
      a.Run("frames 1\nexpect RewardedVideo/Countdown text \"5\"\nwait 4.1\n"
            "expect RewardedVideo/Countdown text \"1\"\nwait 1\nexpect RewardedVideo inactive"));
  ASSERT_TRUE(a.Run("wait 1"));
  watch();
  ASSERT_TRUE(a.Run("frames 1\ntap RewardedVideo/CloseButton\nexpect RewardedVideo inactive"));
  EXPECT_EQ(granted, 2);
}

TEST(AdvertsE2eTest, TheAdsCommandDrivesFillAndShowFailures) {
  AdsApp a(true);
  ASSERT_TRUE(a.Run("wait 1\nads nofill"));
  EXPECT_FALSE(test_support::InstanceOf<game::AdManager>().CanShowReward());
  CUtils::ShowInterstitialAd();
  // The wait outlasts the 5 s retry delay, so the retry runs with filling switched back on.
  ASSERT_TRUE(a.Run("frames 1\nexpect Interstitial inactive\nads fill\nwait 5.6"));
  EXPECT_TRUE(test_support::InstanceOf<game::AdManager>().CanShowReward())
      << "the failed load was retried 5 s later";

  ASSERT_TRUE(a.Run("ads fail-show"));
  int granted = 0;
  game::AdManager* ads = &test_support::InstanceOf<game::AdManager>();
  ads->ShowRewardEvent.AddListener([&] {
    ads->ShowRewardEvent.RemoveAllListeners();
    ++granted;
  });
  ads->ShowReward();
  ASSERT_TRUE(a.Run("frames 1\nexpect RewardedVideo inactive"));
  EXPECT_EQ(granted, 1) << "a failed show still rewards";

  app::testing::HeadlessApp& app = a.headless();
  // Run is called on the headless app itself because this line has to fail, and its error must
  // name the accepted words.
  EXPECT_NE(app.Run("ads sometimes"), 0);
  EXPECT_NE(app.lastError().find("fill, nofill or fail-show"), std::string::npos) << app.lastError();
}

TEST(AdvertsE2eTest, TheBannerStripShowsWithAnAdvertAndHides) {
  AdsApp a(true);
  ASSERT_TRUE(a.Run("wait 1\nexpect Banner inactive"));
  CUtils::ShowBannerAd();
  // The banner goes away when filling stops and comes back after a retry, without a second
  // ShowBannerAd.
  ASSERT_TRUE(
      a.Run("frames 1\nexpect Banner active\nads nofill\nexpect Banner inactive\nads fill\nwait 5.6\n"
            "expect Banner active"));
  game::OnBackHomeFromBoard();
  ASSERT_TRUE(a.Run("frames 1\nexpect Banner inactive"));
  EXPECT_EQ(a.Count("revenue revenue_action"), 2) << "one impression per appearance";
}

TEST(AdvertsE2eTest, SettingsChooseFillAndPlatformName) {
  AdsApp a(true, R"({"ads": {"fill": "never", "adPlatform": "house-e2e"}})");
  ASSERT_TRUE(a.Run("wait 2"));
  EXPECT_FALSE(test_support::InstanceOf<game::AdManager>().CanShowReward());
  EXPECT_EQ(test_support::InstanceOf<game::AdManager>().adPlatform, "house-e2e");
}

TEST(AdvertsE2eTest, APushTokenFromTheScriptIsSentInTwoParts) {
  AdsApp a(true);
  // A token of 163 characters gives one push_token line, not one for each part.
  std::string token(163, 'k');
  ASSERT_TRUE(a.Run("push-token " + token));
  // After the "game_start" of each of the two runs.
  EXPECT_EQ(a.Sent(),
            (std::vector<std::string>{"revenue game_start", "revenue game_start", "main push_token"}));
}

TEST(AdvertsE2eTest, OnABoardOpenedFromTheLibraryTheBannerShowsAndTheBreakTimeNoticeEndsInAnInterstitial) {
  AdsApp a(true);
  ASSERT_TRUE(a.Run("wait 1\nopen-picture JapanHome 4\nexpect Banner active"));
  // 179.5 s here and 0.3 s in the script make 179.8 s, just short of three minutes; the next 0.25
  // s crosses 180 s and brings up the notice.
  a.Pass(179.5);
  ASSERT_TRUE(a.Run(
      "wait 0.3\nexpect BreakTimeWindow inactive\nwait 0.25\nexpect BreakTimeWindow active\n"
      "expect BreakTimeWindow/TimerText text \"5\"\nwait 1\nexpect BreakTimeWindow/TimerText text \"4\"\n"
      "screenshot break_time.png\n"
      "wait 4\nexpect Interstitial active\nexpect-pref Gold 45\nwait 0.4\nexpect BreakTimeWindow inactive\n"
      // The back key closes the advert on top first, as its close control does; then it leaves.
      "key back\nexpect Interstitial inactive\nexpect BoardScreen active\nexpect Banner active\n"
      "key back\nexpect Banner inactive"));
  EXPECT_EQ(a.Count("main break_time_inter"), 1);
}

TEST(AdvertsE2eTest, GoingHomeBeforeThreeMinutesCancelsTheBreakTimeNotice) {
  AdsApp a(true);
  ASSERT_TRUE(a.Run("open-picture JapanHome 4"));
  a.Pass(100);
  ASSERT_TRUE(a.Run("key back"));
  // 100 s on the board and 90 s at home add up to 190 s, so a timer that kept running would have
  // shown the notice by now.
  a.Pass(90);
  ASSERT_TRUE(a.Run("expect BreakTimeWindow inactive"));
  EXPECT_EQ(a.Count("main break_time_inter"), 0);
}

}  // namespace
}  // namespace ads_e2e

namespace ads_e2e {
namespace {

TEST(AnalyticsFileTest, GoingToTheBackgroundWritesOutWhatIsBuffered) {
  AdsApp a(true);
  ASSERT_TRUE(a.Run("push-token abc"));
  const std::string path = a.dataDir() + "/analytics.jsonl";
  // Only the first run's "game_start", written when it quit.
  EXPECT_EQ(app::testing::CountLines(app::testing::ReadText(path)), 1) << "buffered, not yet written";
  // The event is injected first and a frame run after it, so the scene can handle it before the
  // file is read again.
  a.scene().GetService<engine::Input>()->InjectWindowEvent({engine::WindowEventKind::WillEnterBackground});
  ASSERT_TRUE(a.Run("frames 1"));
  // This run's "game_start" and the token.
  EXPECT_EQ(app::testing::CountLines(app::testing::ReadText(path)), 3);
}

TEST(AnalyticsFileTest, EveryEventOfARunIsInTheFileAfterANormalQuit) {
  app::testing::TempDir dir;
  app::testing::WriteText(dir / "s.txt", "push-token abc\nwait 0.1\npush-token def\nquit\n");
  auto result = app::testing::RunHueville(
      {"--headless", "--data-dir", dir / "data", "--screen", "270x480", "--script", dir / "s.txt"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::string text = app::testing::ReadText(dir / "data/analytics.jsonl");
  EXPECT_EQ(app::testing::CountLines(text), 3) << "game_start and the two tokens: " << text;
  // The second token is sent right before the quit with no wait between, so finding it shows that
  // quitting writes out the last event too.
  EXPECT_NE(text.find("\"push_token_0\":\"def\""), std::string::npos) << text;
}

// The house interstitial advertises what the game really has, one offer per showing in turn.
TEST(AdvertsE2eTest, TheHouseInterstitialShowsTheGamesOwnOffersInTurn) {
  AdsApp a(true);
  // The first title stands again at the end: the fourth showing wraps round after three offers.
  // One app serves the whole loop, so the turn carries over between visits to the board.
  const char* titles[] = {"Bring a place back to life", "A gift every day", "Colour your own photos",
                          "Bring a place back to life"};
  for (const char* title : titles) {
    // The first back key closes the advert and the second leaves the board, so each round starts
    // from the home screen.
    ASSERT_TRUE(a.Run(std::string("wait 1\nopen-picture JapanHome 4\nframes 3\nexpect Interstitial active\n"
                                  "expect Interstitial/Card/Title text \"") +
                      title + "\"\nkey back\nkey back\nexpect HomeScreen active"))
        << title;
  }
}

}  // namespace
}  // namespace ads_e2e
