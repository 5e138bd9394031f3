/*
 * Follows the break-time notice through its timeline: three minutes of waiting, a five-second
 * countdown, then an interstitial if one is ready, and the gold. The fixture builds the window by
 * hand and links it to the wallet; Start notes the moment the timer begins, and RunTo steps the
 * scene to a time measured from there. The tests change the advert fill or stop the timer at
 * chosen moments and check the notice, the gold and the analytics lines.
 */
#include "game/ads/break_time_window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/ads_scene.h"
#include "game/economy/break_time_pay.h"

namespace game {
namespace {

using testing::AdsScene;
using testing::Sent;

struct BreakTimeTest : ::testing::Test {
  BreakTimeTest() {
    engine::GameObject& root = s.scene.CreateObject("BreakTime");
    root.SetActive(false);
    window = &root.AddComponent<BreakTimeWindow>();
    engine::GameObject& background = s.scene.CreateObject("Background", &root);
    engine::GameObject& panel = s.scene.CreateObject("BreakTimeWindow", &background);
    // Parks the panel 1280 units off the middle. It slides to 0 when the notice opens and must
    // return here before the notice is hidden.
    panel.transform().SetLocalPosition({0, 1280, 0});
    window->background = engine::Ref<engine::GameObject>(background);
    window->substrate = engine::Ref<engine::GameObject>(panel);
    window->timerText = engine::Ref<engine::Text>(panel.AddComponent<engine::Text>());
    PayBreakTimeIntoWallet(*window);
    // Only the child is hidden. The window component sits on the root, which has to stay active
    // for the timer to run.
    background.SetActive(false);
    root.SetActive(true);
    s.Frames(1);
  }
  // The default of 40 stands in while no gold is stored, so the result is 0 before any payment,
  // and a stored 45 gives 5.
  int paid() const { return s.prefs.GetInt("Gold", 40) - 40; }
  bool NoticeShown() const { return window->background->activeSelf(); }
  // Runs until `seconds` after the timer started, keeping every new text of the countdown.
  void RunTo(double seconds) {
    while (s.scene.time().time() - started < seconds - 1e-9) {
      s.Frames(1);
      if (NoticeShown() && (texts.empty() || texts.back() != window->timerText->text))
        texts.push_back(window->timerText->text);
    }
  }
  void Start() {
    started = s.scene.time().time();
    window->StartTimer();
  }

  AdsScene s;
  BreakTimeWindow* window = nullptr;
  double started = 0;
  std::vector<std::string> texts;
};

TEST_F(BreakTimeTest, AfterThreeMinutesCountsFiveToZeroThenShowsTheInterstitialAndPaysFiveGold) {
  Start();
  RunTo(179.9);
  EXPECT_FALSE(NoticeShown());
  // Leaves only what the notice itself sends, so the positions looked up below cannot match
  // earlier lines.
  s.ClearSent();
  RunTo(180.1);
  ASSERT_TRUE(NoticeShown());
  EXPECT_FALSE(window->timesIsOn);
  RunTo(180.5);
  EXPECT_EQ(window->substrate->transform().localPosition(), (engine::Vec3{0, 0, 0})) << "slid to the middle";
  RunTo(185.1);
  EXPECT_EQ(texts, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  EXPECT_EQ(paid(), BreakTimeWindow::COUNT_GOLD);
  EXPECT_FALSE(s.ads->interstitial->IsReady()) << "the interstitial was shown";
  Sent sent = s.SentLines();
  // A missing line gives the list's size, which fails both checks below when the line on their
  // left is absent.
  auto at = [&](const std::string& line) { return std::find(sent.begin(), sent.end(), line) - sent.begin(); };
  EXPECT_LT(at("main show_interstitial"), at("revenue break_time_inter"));
  EXPECT_EQ(at("revenue break_time_inter") + 1, at("main break_time_inter"));

  RunTo(186);
  EXPECT_FALSE(NoticeShown()) << "hidden once the panel slid back";
  EXPECT_EQ(window->substrate->transform().localPosition(), (engine::Vec3{0, 1280, 0}));
  // Well past another three minutes after the notice closed, so a timer that restarted by itself
  // would have paid again.
  RunTo(600);
  EXPECT_EQ(paid(), BreakTimeWindow::COUNT_GOLD) << "one notice per opened picture";
}

TEST_F(BreakTimeTest, PaysTheGoldAlsoWhenNoAdvertCanBeShownAtTheEnd) {
  Start();
  RunTo(180.1);
  ASSERT_TRUE(NoticeShown());
  // The advert was ready when the notice opened at 180 seconds; taking it away now separates that
  // check from the one at the end of the countdown.
  s.house->FillNever();  // the loaded advert is gone before the countdown ends
  RunTo(186);
  EXPECT_EQ(paid(), BreakTimeWindow::COUNT_GOLD);
  Sent sent = s.SentLines();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "main show_interstitial"), 0);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "main break_time_inter"), 1);
}

TEST_F(BreakTimeTest, WithNoInterstitialReadyTheTimerStartsAgainFromThreeMinutes) {
  s.house->FillNever();
  Start();
  RunTo(180.1);
  EXPECT_FALSE(NoticeShown());
  EXPECT_TRUE(window->timesIsOn);
  // The restart happened about 0.1 seconds ago, and the tolerance covers that plus a frame or so.
  EXPECT_NEAR(window->currentTime, BreakTimeWindow::OPEN_WINDOW_TIME, 0.2);
  RunTo(200);
  // A filled load must not open the notice by itself: it waits for the restarted timer, at 180 +
  // 180 = 360 seconds.
  s.house->FillAlways();  // the next retried load fills
  RunTo(359.9);
  EXPECT_FALSE(NoticeShown());
  RunTo(360.1);
  EXPECT_TRUE(NoticeShown());
}

TEST_F(BreakTimeTest, GoingHomeCancelsItAndTheNextPictureStartsFromThreeMinutes) {
  Start();
  RunTo(100);
  window->StopTimer();
  RunTo(400);
  EXPECT_FALSE(NoticeShown());
  // Moves the zero point of RunTo as well. Had the 100 seconds from before the stop been kept, the
  // notice would appear after only 80 more.
  Start();
  RunTo(179.9);
  EXPECT_FALSE(NoticeShown());
  RunTo(180.1);
  EXPECT_TRUE(NoticeShown());
}

}  // namespace
}  // namespace game
