// The screen fader, the scene reload through it, the start-up report and the safe area, in the
// real headless scene.
#include "game/shell/screen_fader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/app_test_support.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/c_utils_scenes.h"
#include "support/http_test_server.h"
#include "support/scene_lookup.h"

namespace {

using app::testing::HeadlessApp;
using app::testing::TempDir;
using game::ScreenFader;
using namespace std::chrono_literals;

// A text that doesn't parse fails the test, which then goes on with default settings.
app::Settings Parse(const std::string& text) {
  std::string error;
  auto settings = app::Settings::Parse(text, error);
  EXPECT_TRUE(settings) << error;
  return settings ? *settings : app::Settings{};
}

// Looked up again on each call, because a reload replaces the scene: a reference kept from before
// it would still mean the old scene's fader.
ScreenFader& Fader() {
  return test_support::InstanceOf<ScreenFader>();
}

TEST(ScreenFaderTest, LoadSceneWithTheFaderCoversAtOnceAndReloadsAfterTheFade) {
  TempDir dir;
  HeadlessApp headless(dir.path(), {}, 360, 640);
  ASSERT_TRUE(headless.started()) << headless.startError();
  app::App& app = headless.app();
  // A headless run starts uncovered, so scripts see the first frame as it is.
  ASSERT_NE(ScreenFader::TryInstance(), nullptr);
  EXPECT_EQ(Fader().currentStateName(), ScreenFader::STATE_IN);
  // The scene's own build doesn't create this object, so its absence later proves that the scene
  // was replaced.
  app.scene().CreateObject("Marker");
  app.prefs().SetInt("NotSavedYet", 7);

  game::CUtils::LoadScene(0, true);
  // Checked before any frame has run: the cover starts inside the call itself, not at the next
  // step.
  EXPECT_EQ(Fader().currentStateName(), ScreenFader::STATE_FADE_OUT);
  EXPECT_TRUE(Fader().image->enabled());
  // 0.37 s is 22.2 frames: still the old scene after 22, the new one after 23.
  for (int i = 0; i < 22; ++i) app.StepFrame();
  EXPECT_TRUE(app.scene().FindByPath("/Marker"));
  app.StepFrame();
  EXPECT_FALSE(app.scene().FindByPath("/Marker"));
  // The store was saved on the way, and the new scene starts covered, then uncovers itself.
  EXPECT_EQ(app.prefs().GetInt("NotSavedYet"), 7);
  app.StepFrame();
  EXPECT_EQ(Fader().currentStateName(), ScreenFader::STATE_FADE_IN);
  EXPECT_TRUE(Fader().image->enabled());
  // With the frame stepped above, 24 frames are enough to finish uncovering. The image must then
  // be disabled as well as fully transparent.
  for (int i = 0; i < 23; ++i) app.StepFrame();
  EXPECT_EQ(Fader().currentStateName(), ScreenFader::STATE_IN);
  EXPECT_FALSE(Fader().image->enabled());
  EXPECT_EQ(Fader().image->color.a, 0.0f);

  // Without the fader the scene is replaced at the end of the frame, uncovered.
  app.scene().CreateObject("Marker");
  // The call only asks for the reload; the step that follows carries it out.
  game::CUtils::ReloadScene(false);
  app.StepFrame();
  EXPECT_FALSE(app.scene().FindByPath("/Marker"));
  EXPECT_EQ(Fader().currentStateName(), ScreenFader::STATE_IN);
  // Only scene 0 exists.
  app.scene().CreateObject("Marker");
  // The index is out of range, so the request is ignored and the marker outlives the frame.
  game::CUtils::LoadScene(1, false);
  app.StepFrame();
  EXPECT_TRUE(app.scene().FindByPath("/Marker"));
}

// The stored "ri" changes only for a successful answer whose reportId is a string. A missing key,
// a number, a body that isn't JSON, status 500 with an otherwise good body, and a failed
// connection all leave "old" in place.
TEST(ScreenFaderTest, TheStartUpReportKeepsItsIdOnlyFromAGoodAnswer) {
  test_support::HttpTestServer server;
  server.Serve("/abc", {.body = R"({"reportId": "abc", "other": 1})", .contentType = "application/json"});
  server.Serve("/none", {.body = R"({"report": "abc"})"});
  server.Serve("/number", {.body = R"({"reportId": 5})"});
  server.Serve("/html", {.body = "<html>"});
  server.Serve("/error", {.status = 500, .body = R"({"reportId": "err"})"});
  struct Case {
    std::string path;
    std::string ri;
  };
  for (const Case& c : {Case{"/abc", "abc"}, Case{"/none", "old"}, Case{"/number", "old"},
                        Case{"/html", "old"}, Case{"/error", "old"}, Case{"/unreachable", "old"}}) {
    // A new folder for each case, so the "abc" stored by the first can't show up in the later
    // ones.
    TempDir dir;
    {
      // A first app stores "old" and quits, which puts the value on disk and closes the store
      // before the app under test opens the same folder.
      HeadlessApp first(dir.path(), {}, 360, 640);
      first.app().prefs().SetString("ri", "old");
      ASSERT_TRUE(first.app().Quit());
    }
    // Normally nothing listens on port 1 of the local machine, so this case gets a connection
    // error instead of an answer.
    const std::string url = c.path == "/unreachable" ? "http://127.0.0.1:1/x" : server.Url(c.path);
    HeadlessApp headless(dir.path(), Parse(R"({"report": {"url": ")" + url + R"("}})"), 360, 640);
    ASSERT_TRUE(headless.started());
    const int before = server.RequestCount(c.path);
    // Waits for the request to reach the server, for at most 300 rounds of a frame and 2 ms. The
    // unreachable case skips this, since its request never raises the count.
    for (int i = 0; i < 300 && server.RequestCount(c.path) == before && c.path != "/unreachable"; ++i) {
      headless.app().StepFrame();
      std::this_thread::sleep_for(2ms);
    }
    // The server counts a request before the app has dealt with the answer. These 30 rounds let
    // the answer arrive and be handled, and give a wrong overwrite of "old" time to appear.
    for (int i = 0; i < 30; ++i) {
      headless.app().StepFrame();
      std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(headless.app().prefs().GetString("ri"), c.ri) << c.path;
  }
  // A plain GET: none of the game's headers.
  for (const auto& request : server.requests()) EXPECT_EQ(request.Header("secret-key"), "");
}

TEST(SafeAreaTest, TheBoardsControlsKeepToTheSafeArea) {
  struct Case {
    std::string settings;
    engine::Vec2 min, max;
  };
  // Insets become anchor fractions of the 360x640 screen: left 36 / 360 = 0.1 is the minimum x,
  // and top 64 / 640 = 0.1 lowers the maximum y to 0.9, as y grows upwards. Sides left out of the
  // settings count as 0.
  for (const Case& c :
       {Case{"{}", {0, 0}, {1, 1}},
        Case{R"({"game": {"safeAreaInsets": {"left": 36, "top": 64}}})", {0.1f, 0}, {1, 0.9f}}}) {
    TempDir dir;
    HeadlessApp headless(dir.path(), Parse(c.settings), 360, 640);
    ASSERT_TRUE(headless.started());
    // Set before the board opens, because a pending tutorial would open its window over it.
    headless.app().prefs().SetInt("TutorialEnd", 1);
    ASSERT_EQ(headless.Run("open-picture JapanHome 1\nframes 2\n"), 0) << headless.lastError();
    auto* area = headless.app().scene().FindByPath("/BoardScreen/BoardCanvas/SafeArea");
    ASSERT_TRUE(area);
    auto& rect = engine::RectTransform::Of(*area);
    // Compared with a tolerance, because 0.1 and 0.9 have no exact float value.
    EXPECT_NEAR(rect.anchorMin().x, c.min.x, 1e-5) << c.settings;
    EXPECT_NEAR(rect.anchorMin().y, c.min.y, 1e-5) << c.settings;
    EXPECT_NEAR(rect.anchorMax().x, c.max.x, 1e-5) << c.settings;
    EXPECT_NEAR(rect.anchorMax().y, c.max.y, 1e-5) << c.settings;
  }
}

}  // namespace
