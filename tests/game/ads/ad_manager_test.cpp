/*
 * Runs advert requests against AdManager and a house advert source on a stepped clock, and checks
 * what is shown, granted and sent to analytics. Each test builds its own AdsScene, steps it until
 * the loads have finished or failed, and reads the outcome from the adverts' readiness, the
 * listeners left on ShowRewardEvent or the lines sent. Loads and retries advance only while the
 * test calls Seconds, so the order of stepping, switching the fill and requesting decides the
 * result.
 */
#include "game/ads/ad_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/ads/ads_scene.h"
#include "game/ads/c_utils_ads.h"
#include "game/ads/rewarded_video_button.h"

namespace game {
namespace {

using testing::AdsScene;
using testing::Sent;

// Loads take half a second by default; this lets every load of the scene finish.
constexpr double LOADED = 1;

TEST(AdManagerTest, InterstitialGateHoldsBackWhileTheTutorialIsPendingThenShowsOnEveryReadyRequest) {
  AdsScene s(/*tutorialDone=*/false);
  s.Seconds(LOADED);
  ASSERT_TRUE(s.ads->interstitial->IsReady());
  ASSERT_TRUE(s.tutorial->needTutor);
  CUtils::ShowInterstitialAd();
  EXPECT_TRUE(s.ads->interstitial->IsReady()) << "nothing shown while the tutorial is pending";
  EXPECT_FALSE(s.ads->CanShowInterstitial());

  s.tutorial->needTutor = false;
  // Drops anything sent during the tutorial phase, so that the list compared at the end holds the
  // two shows alone.
  s.ClearSent();
  // Two requests a second apart both show an advert: "show_ads" is never stored, so its gate stays open.
  for (int request = 0; request < 2; ++request) {
    CUtils::ShowInterstitialAd();
    // IsReady would also be false if no advert had loaded; the twelve lines expected below, six
    // per show, are what prove that both requests showed one.
    EXPECT_FALSE(s.ads->interstitial->IsReady()) << "request " << request << " showed the loaded advert";
    s.Seconds(LOADED);
    s.house->CloseShowing();
  }
  EXPECT_FALSE(s.prefs.HasKey("show_ads_time"));
  const Sent oneShow = {"revenue show_interstitial", "main show_interstitial", "revenue show_video_ad",
                        "main show_video_ad",        "revenue ad_revenue",     "revenue revenue_action"};
  Sent expected = oneShow;
  expected.insert(expected.end(), oneShow.begin(), oneShow.end());
  EXPECT_EQ(s.SentLines(), expected);
}

TEST(AdManagerTest, ARequestWithoutAReadyAdvertOnlyStartsALoad) {
  AdsScene s;
  // The start-up load is still running: nothing is shown, nothing is sent.
  CUtils::ShowInterstitialAd();
  EXPECT_TRUE(s.SentLines().empty());
  s.Seconds(LOADED);
  EXPECT_TRUE(s.ads->interstitial->IsReady());

  // Turning the fill off also takes away the advert that was ready just before, so the requests
  // below find nothing to show.
  s.house->FillNever();
  EXPECT_FALSE(s.ads->CanShowInterstitial());
  s.ads->ShowInterstitial();
  s.ads->ShowReward();
  EXPECT_TRUE(s.SentLines().empty());
  EXPECT_FALSE(s.house->views.interstitial);
}

TEST(AdManagerTest, ImpressionReportsRevenueThenTheRevenueActionInItsParameterOrder) {
  services::HouseAdvertSettings settings;
  settings.interstitialRevenue = 0.1 + 0.2;  // 0.30000000000000004 must come back exactly
  AdsScene s(true, settings);
  s.Seconds(LOADED);
  s.ClearSent();
  s.ads->ShowInterstitial();
  // Calling the manager directly sends four lines, not the six of a request through CUtils. The
  // revenue pair comes last, at indexes 2 and 3, and the size is asserted first because the checks
  // index into the list.
  auto lines = s.Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2]["name"], "ad_revenue");
  // Compared exactly on purpose: an amount written with too few digits would read back as 0.3 and
  // fail.
  EXPECT_EQ(lines[2]["params"]["amount"].get<double>(), 0.1 + 0.2);
  EXPECT_EQ(lines[2]["params"]["currency"], "USD");
  const auto& action = lines[3];
  EXPECT_EQ(action["service"], "revenue");
  EXPECT_EQ(action["name"], "revenue_action");
  std::vector<std::string> keys;
  // The order is visible only because Lines parses into ordered_json, which keeps the keys as
  // written. A plain json object would sort them and put ad_format first.
  for (auto it = action["params"].begin(); it != action["params"].end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                            "currency", "value"}));
  EXPECT_EQ(action["params"]["ad_platform"], "house-test");
  EXPECT_EQ(action["params"]["ad_source"], "HouseAds");
  EXPECT_EQ(action["params"]["ad_unit_name"], "house-interstitial");
  EXPECT_EQ(action["params"]["ad_format"], "Interstitial");
  EXPECT_EQ(action["params"]["value"].get<double>(), 0.1 + 0.2);
}

TEST(AdManagerTest, RewardIsGrantedOnceWhetherTheVideoShowsOrFailsToShow) {
  for (bool failShow : {false, true}) {
    SCOPED_TRACE(failShow ? "show fails" : "show works");
    AdsScene s;
    s.Seconds(LOADED);
    // Set after the load, so the video still counts as ready and only the attempt to show it
    // fails.
    if (failShow) s.house->FailShows();
    ASSERT_TRUE(s.ads->CanShowReward());
    int granted = 0;
    // The listener clears the event before it counts, and that keeps the grant at one: a later
    // invocation for the same video has nothing left to call.
    s.ads->ShowRewardEvent.AddListener([&] {
      s.ads->ShowRewardEvent.RemoveAllListeners();
      ++granted;
    });
    s.ads->ShowReward();
    EXPECT_EQ(granted, 1) << "granted as soon as the video shows or fails";
    s.Seconds(s.house->settings.rewardedSeconds +
              1);  // the video ends: its closed callback finds the event empty
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(s.ads->ShowRewardEvent.listenerCount(), 0);
  }
}

TEST(AdManagerTest, ACallbackAddedWhileNoVideoRunsWaitsForTheNextVideo) {
  AdsScene s;
  int granted = 0;
  s.ads->ShowRewardEvent.AddListener([&] {
    s.ads->ShowRewardEvent.RemoveAllListeners();
    ++granted;
  });
  // Long enough for the start-up load to finish, which shows that a loaded video alone does not
  // invoke the event.
  s.Seconds(30);
  EXPECT_EQ(granted, 0);
  EXPECT_EQ(s.ads->ShowRewardEvent.listenerCount(), 1);
  s.ads->ShowReward();
  EXPECT_EQ(granted, 1);
}

TEST(AdManagerTest, FailedLoadsAreRetriedFiveSecondsLaterForEachFormat) {
  services::HouseAdvertSettings settings;
  settings.fill = services::HouseAdvertSettings::Fill::Never;
  // With no load time of its own, a load fails almost at once, and the waits below measure the
  // retry delay alone.
  settings.loadSeconds = 0;
  AdsScene s(true, settings);
  // Requested before any banner has loaded; the request outlives the failed load, and the banner
  // appears when the retry fills.
  s.ads->ShowBanner();
  s.Seconds(0.5);  // every start-up load has failed by now
  s.house->FillAlways();
  // Half a second has already passed, so this stops at 4.5 seconds, just before the retries, and
  // the next second carries the clock to 5.5, just after them.
  s.Seconds(AdManager::RELOAD_DELAY - 1);
  EXPECT_FALSE(s.ads->interstitial->IsReady());
  EXPECT_FALSE(s.ads->reward->IsReady());
  EXPECT_FALSE(s.ads->banner->IsReady());
  s.Seconds(1);
  EXPECT_TRUE(s.ads->interstitial->IsReady());
  EXPECT_TRUE(s.ads->reward->IsReady());
  EXPECT_TRUE(s.ads->banner->IsReady());
  // The interstitial and the rewarded video have loaded too but were not shown, so the only
  // impression reported is the banner's.
  EXPECT_EQ(s.SentLines(), (Sent{"revenue ad_revenue", "revenue revenue_action"}))
      << "the banner appeared once";
}

TEST(AdManagerTest, ALoadThatKeepsFailingIsRetriedForEver) {
  services::HouseAdvertSettings settings;
  settings.fill = services::HouseAdvertSettings::Fill::Never;
  settings.loadSeconds = 0;
  AdsScene s(true, settings);
  int failures = 0;
  // Attached after the scene is built but before its first frame, early enough to count the
  // failure of the start-up load.
  s.ads->banner->onFailedToLoad.AddListener([&](const std::string&) { ++failures; });
  // Runs for 21 seconds: failures fall at about 0, 5, 10, 15 and 20, and the extra second keeps
  // the last one clear of the edge.
  s.Seconds(AdManager::RELOAD_DELAY * 4 + 1);
  EXPECT_EQ(failures, 5) << "the start-up load and a retry every five seconds";
}

TEST(RewardedVideoButtonTest, PlaysAVideoForNothingOrSaysThatNoneIsReady) {
  AdsScene s;
  auto& button = s.scene.CreateObject("RewardedVideoButton").AddComponent<RewardedVideoButton>();
  std::vector<std::string> logged;
  // The guard is held for the whole test so that listening goes on, and each line is copied
  // because a string_view does not own its text.
  auto guard =
      engine::Log::Listen([&](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
  button.OnClick();
  // A refused click must leave no callback behind, or the next video shown for another reason
  // would run it.
  EXPECT_EQ(s.ads->ShowRewardEvent.listenerCount(), 0);
  EXPECT_NE(logged.back().find("Ad is not available now, please wait.."), std::string::npos) << logged.back();

  s.Seconds(LOADED);
  button.OnClick();
  EXPECT_FALSE(s.ads->reward->IsReady()) << "the video was shown";
  EXPECT_EQ(s.ads->ShowRewardEvent.listenerCount(), 0)
      << "its callback removed itself when the video appeared";
}

}  // namespace
}  // namespace game
