/*
 * Takes interstitial, rewarded and banner adverts through loading, showing and closing in a scene
 * stepped at 60 frames a second. Make builds the component with a card object for each format and
 * records the units' events and impressions, which the tests compare with the state of the cards.
 * Loading takes scene time, so a test calls Seconds after Load before it expects an advert to be
 * ready. The settings are also read from JSON, where a wrong value must be reported with its key.
 */
#include "services/adverts/house_adverts.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/ui/text.h"

namespace services {
namespace {

struct HouseAdvertsTest : testing::Test {
  HouseAdvertsTest() { scene.time().SetFixedStep(1.0 / 60); }
  HouseAdverts& Make(HouseAdvertSettings settings = {}) {
    engine::GameObject& object = scene.CreateObject("AdManager");
    // The object stays inactive until its settings and views are filled in, so it is activated
    // with everything in place.
    object.SetActive(false);
    auto& house = object.AddComponent<HouseAdverts>();
    house.settings = settings;
    house.views.interstitial = engine::Ref<engine::GameObject>(scene.CreateObject("Interstitial"));
    house.views.rewarded = engine::Ref<engine::GameObject>(scene.CreateObject("RewardedVideo"));
    house.views.banner = engine::Ref<engine::GameObject>(scene.CreateObject("Banner"));
    house.views.rewardedCountdown =
        engine::Ref<engine::Text>(house.views.rewarded->AddComponent<engine::Text>());
    object.SetActive(true);
    house.Initialize();
    // Each listener copies the unit pointer, because the loop variable is gone by the time an
    // event arrives. The units belong to the component, which lives in the fixture's scene.
    for (AdvertUnit* unit : {&house.interstitial(), &house.rewarded(), &house.banner()}) {
      unit->onShown.AddListener(
          [this, unit] { events.push_back(std::string(AdFormatName(unit->format())) + " shown"); });
      unit->onClosed.AddListener(
          [this, unit] { events.push_back(std::string(AdFormatName(unit->format())) + " closed"); });
      unit->onFailedToShow.AddListener([this, unit](const std::string&) {
        events.push_back(std::string(AdFormatName(unit->format())) + " failed");
      });
      unit->onFailedToLoad.AddListener([this, unit](const std::string&) {
        events.push_back(std::string(AdFormatName(unit->format())) + " no fill");
      });
      unit->onImpression.AddListener([this](const AdImpression& i) { impressions.push_back(i); });
    }
    return house;
  }
  void Seconds(double s) {
    // Rounding gives whole frames: 1.9 seconds is 114 steps even if the product comes out slightly
    // under.
    for (long i = std::lround(s * 60); i > 0; --i) {
      scene.Step(1.0 / 60);
      scene.EndFrame();
    }
  }
  engine::Scene scene;
  std::vector<std::string> events;
  std::vector<AdImpression> impressions;
};

TEST_F(HouseAdvertsTest, ALoadTakesItsLoadTimeAndFillsAsTheSettingsSay) {
  HouseAdvertSettings settings;
  settings.loadSeconds = 2;
  HouseAdverts& house = Make(settings);
  house.interstitial().Load();
  // The two checks stand on either side of the two-second load: not ready after 114 frames, ready
  // after 126.
  Seconds(1.9);
  EXPECT_FALSE(house.interstitial().IsReady());
  Seconds(0.2);
  EXPECT_TRUE(house.interstitial().IsReady());

  house.FillNever();
  EXPECT_FALSE(house.interstitial().IsReady()) << "no fill drops what was loaded";
  house.interstitial().Load();
  Seconds(2.1);
  EXPECT_FALSE(house.interstitial().IsReady());
  EXPECT_EQ(events, (std::vector<std::string>{"Interstitial no fill", "Interstitial no fill"}))
      << "the dropped advert and the load that found nothing";
}

TEST_F(HouseAdvertsTest, ARatioFillsAboutThatShareOfLoads) {
  HouseAdvertSettings settings;
  settings.fill = HouseAdvertSettings::Fill::Ratio;
  settings.fillRatio = 0.25;
  settings.loadSeconds = 0;
  HouseAdverts& house = Make(settings);
  int filled = 0;
  for (int i = 0; i < 2000; ++i) {
    house.banner().Load();
    Seconds(1.0 / 60);
    if (house.banner().IsReady()) {
      ++filled;
      house.FillNever();  // drops it
      // FillNever changes the fill setting as well, so the ratio has to be put back before the
      // next load.
      house.settings.fill = HouseAdvertSettings::Fill::Ratio;
    }
  }
  // About 500 of the 2000 loads should fill, and the margin accepts roughly 420 to 580.
  EXPECT_NEAR(filled / 2000.0, 0.25, 0.04);
}

TEST_F(HouseAdvertsTest, AnInterstitialShowsItsCardUntilItClosesItselfOrIsClosed) {
  HouseAdverts& house = Make();
  house.interstitial().Load();
  Seconds(1);
  house.interstitial().Show();
  EXPECT_TRUE(house.views.interstitial->activeSelf());
  EXPECT_FALSE(house.interstitial().IsReady()) << "a shown advert is used up";
  ASSERT_EQ(impressions.size(), 1u);
  EXPECT_EQ(impressions[0].format, AdFormat::Interstitial);
  EXPECT_EQ(impressions[0].adUnitIdentifier, "house-interstitial");
  Seconds(house.settings.interstitialSeconds + 0.1);
  EXPECT_FALSE(house.views.interstitial->activeSelf());

  house.interstitial().Load();
  Seconds(1);
  house.interstitial().Show();
  house.interstitial().Load();
  Seconds(1);
  house.interstitial().Show();  // the next one is loaded, but the first is still on screen
  // A show refused because another is on screen reports a failure but does not use up the loaded
  // advert.
  EXPECT_TRUE(house.interstitial().IsReady());
  house.CloseShowing();
  EXPECT_FALSE(house.views.interstitial->activeSelf());
  // This runs past the moment when the show would have closed itself, so a timer left over from it
  // would add a second closed event.
  Seconds(house.settings.interstitialSeconds + 1);
  EXPECT_EQ(events,
            (std::vector<std::string>{"Interstitial shown", "Interstitial closed", "Interstitial shown",
                                      "Interstitial failed", "Interstitial closed"}))
      << "closing early ends the show once";
}

TEST_F(HouseAdvertsTest, ARewardedVideoCountsDownThenCloses) {
  HouseAdvertSettings settings;
  settings.rewardedSeconds = 3;
  HouseAdverts& house = Make(settings);
  house.rewarded().Load();
  Seconds(1);
  house.rewarded().Show();
  std::vector<std::string> shown;
  // Runs until the card closes itself and notes a text only when it changes, so the many frames of
  // a three-second video shrink to 3, 2, 1, with no 0 at the end.
  while (house.views.rewarded->activeSelf()) {
    const std::string& text = house.views.rewardedCountdown->text;
    if (shown.empty() || shown.back() != text) shown.push_back(text);
    Seconds(1.0 / 60);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(events, (std::vector<std::string>{"Rewarded shown", "Rewarded closed"}));
}

TEST_F(HouseAdvertsTest, FailingShowsAndShowsOfNothingReportAFailureAndShowNoCard) {
  HouseAdverts& house = Make();
  // Nothing is loaded yet, which gives the first of the two expected failures; the second comes
  // from a loaded advert after FailShows.
  house.rewarded().Show();
  house.rewarded().Load();
  Seconds(1);
  house.FailShows();
  house.rewarded().Show();
  EXPECT_FALSE(house.views.rewarded->activeSelf());
  // Unlike a show refused while another is on screen, this failed one does use up the loaded
  // advert.
  EXPECT_FALSE(house.rewarded().IsReady());
  EXPECT_EQ(events, (std::vector<std::string>{"Rewarded failed", "Rewarded failed"}));
  EXPECT_TRUE(impressions.empty());
}

TEST_F(HouseAdvertsTest, TheBannerStripShowsWhileShownAndLoadedWithOneImpressionPerAppearance) {
  HouseAdverts& house = Make();
  // Showing before loading leaves a standing request: the strip appears once the load fills,
  // without another Show.
  house.banner().Show();
  EXPECT_FALSE(house.views.banner->activeSelf()) << "nothing loaded yet";
  house.banner().Load();
  Seconds(1);
  EXPECT_TRUE(house.views.banner->activeSelf());
  house.banner().Hide();
  EXPECT_FALSE(house.views.banner->activeSelf());
  house.banner().Show();
  // A repeated Show on a visible strip adds no impression, so the count is one for the first
  // appearance and one for the return after Hide.
  house.banner().Show();
  EXPECT_EQ(impressions.size(), 2u);
  EXPECT_EQ(impressions[1].format, AdFormat::Banner);
}

TEST(HouseAdvertSettingsTest, ReadsTheAdsSectionAndRefusesWrongValuesNamingTheKey) {
  auto s = HouseAdvertSettings::FromJson(nlohmann::json::parse(
      R"({"fill": 0.5, "loadSeconds": 1.5, "failShow": true, "adPlatform": "house", "rewardedRevenue": 0.02})"));
  // A number for fill selects the ratio mode and becomes the ratio itself, while a word names a
  // mode.
  EXPECT_EQ(s.fill, HouseAdvertSettings::Fill::Ratio);
  EXPECT_EQ(s.fillRatio, 0.5);
  EXPECT_EQ(s.loadSeconds, 1.5);
  EXPECT_TRUE(s.failShow);
  EXPECT_EQ(s.rewardedRevenue, 0.02);
  EXPECT_EQ(HouseAdvertSettings::FromJson(nlohmann::json::parse(R"({"fill": "never"})")).fill,
            HouseAdvertSettings::Fill::Never);

  // The entries cover an unknown word, a ratio above 1, a negative time and values of the wrong
  // type. The reported key carries the ads prefix although the JSON passed in is only that
  // section.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"fill": "sometimes"})", "\"ads.fill\""},
      {R"({"fill": 1.5})", "\"ads.fill\""},
      {R"({"loadSeconds": -1})", "\"ads.loadSeconds\""},
      {R"({"failShow": "yes"})", "\"ads.failShow\""},
      {R"({"bannerUnit": 3})", "\"ads.bannerUnit\""},
      {R"({"interstitialRevenue": "0.1"})", "\"ads.interstitialRevenue\""},
  };
  for (auto [text, key] : bad) {
    auto problem = HouseAdvertSettings::Check(nlohmann::json::parse(text));
    ASSERT_TRUE(problem) << text;
    EXPECT_NE(problem->find(key), std::string::npos) << *problem;
  }
}

}  // namespace
}  // namespace services
