/*
 * Checks which analytics service gets an event and in which order, how a push token is cut for
 * logging, and how the attribution controller connects. The analytics tests mostly read the
 * scene's log file back. Where a test needs a differently wired analytics controller, it destroys
 * the scene's own one at once, builds the new one on an inactive object, sets its fields and then
 * activates it. The attribution test counts connections and searches the captured log for the key.
 */
#include "game/ads/analytics_controller.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/ads/ads_scene.h"
#include "game/ads/analytics_events.h"
#include "game/ads/attribution_controller.h"
#include "services/attribution/attribution_sdk.h"
#include "services/push/push_client.h"

namespace game {
namespace {

using testing::AdsScene;
using testing::Sent;

TEST(AnalyticsTest, EventsReachTheirServicesInTheirOrder) {
  AdsScene s;
  AnalyticsEvents::Report("image_start_7");
  AnalyticsEvents::ReportMainFirst("picture_2_end");
  AnalyticsEvents::ReportRevenue("game_start");
  AnalyticsController::LogEvent("main_only");
  // Report sends to the revenue service first and ReportMainFirst to the main one first, while
  // ReportRevenue and LogEvent reach a single service each: six lines from four calls.
  EXPECT_EQ(s.SentLines(), (Sent{"revenue image_start_7", "main image_start_7", "main picture_2_end",
                                 "revenue picture_2_end", "revenue game_start", "main main_only"}));
  for (const auto& line : s.Lines()) {
    EXPECT_TRUE(line["params"].empty()) << line.dump();
    EXPECT_TRUE(line["t"].is_number());
  }
}

TEST(AnalyticsTest, WithoutTheControllerTheMainServiceGetsNothing) {
  AdsScene s;
  // Only the revenue line is left afterwards, because Report reaches the main service through the
  // controller.
  s.scene.DestroyImmediate(*s.scene.FindByPath("/Analytics"));
  AnalyticsEvents::Report("rate_window_shown");
  EXPECT_EQ(s.SentLines(), (Sent{"revenue rate_window_shown"}));
}

TEST(AnalyticsTest, PushTokenIsSplitAfterOneHundredCharacters) {
  auto letters = [](std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += static_cast<char>('a' + i % 26);
    return text;
  };
  auto times = [](std::size_t n, const std::string& piece) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += piece;
    return text;
  };
  // The first part is the token's first 100 characters (code points), never a cut character.
  struct Case {
    std::string token;
    std::string first;
  };
  // Cases sit around the limit: 163 letters leave 63 for the second part, 100 leave it empty. Then
  // 99 letters and a two-byte character fill the first part with 100 characters in 101 bytes, so a
  // cut by bytes would split that character.
  const Case cases[] = {
      {letters(163), letters(100)},
      {letters(100), letters(100)},
      {letters(7), letters(7)},
      {"", ""},
      {letters(99) + "\xC3\xA9xyz", letters(99) + "\xC3\xA9"},
      {times(150, "\xE2\x82\xAC"), times(100, "\xE2\x82\xAC")},
      {times(101, "\xF0\x9F\x8E\xA8"), times(100, "\xF0\x9F\x8E\xA8")},
  };
  for (const Case& c : cases) {
    AdsScene s;
    services::PushClient push;
    // The scene's controller has no push client: a new one that subscribes takes its place.
    engine::GameObject& object = s.scene.CreateObject("Push");
    object.SetActive(false);
    s.scene.DestroyImmediate(*s.scene.FindByPath("/Analytics"));
    auto& fresh = object.AddComponent<AnalyticsController>();
    fresh.service = &s.main;
    fresh.push = &push;
    object.SetActive(true);
    // Frames run before the token is delivered, giving the new controller time to start and
    // subscribe.
    s.Frames(2);
    const std::string& token = c.token;
    push.DeliverToken(token);
    auto lines = s.Lines();
    ASSERT_EQ(lines.size(), 1u) << c.token;
    EXPECT_EQ(lines[0]["service"], "main") << "main service only";
    EXPECT_EQ(lines[0]["name"], "push_token");
    auto params = lines[0]["params"];
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params.begin().key(), "push_token_0");
    EXPECT_EQ(params["push_token_0"].get<std::string>(), c.first);
    // Both parts are present even for a short token, and joined they must give the token back: for
    // 7 letters the second part is empty.
    EXPECT_EQ(params["push_token_0"].get<std::string>() + params["push_token_1"].get<std::string>(), token);
  }
}

TEST(AnalyticsTest, AFailedDependencyCheckLogsItsStatusAndLeavesNoApp) {
  AdsScene s;
  s.main.SetAvailable(false);
  engine::GameObject& object = s.scene.CreateObject("Second");
  object.SetActive(false);
  // The first controller is removed before any frame runs, so that the one expected error comes
  // from the new controller.
  s.scene.DestroyImmediate(*s.scene.FindByPath("/Analytics"));
  auto& controller = object.AddComponent<AnalyticsController>();
  controller.service = &s.main;
  std::vector<std::string> errors;
  auto guard = engine::Log::Listen([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  });
  object.SetActive(true);
  s.Frames(2);
  EXPECT_EQ(controller.app, nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("UnavailableMissing"), std::string::npos);
}

TEST(AttributionTest, ConnectsAtStartAndOnEveryReturnToTheForegroundWithoutLoggingTheKey) {
  const std::string key = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF";
  AdsScene s;
  services::AttributionSdk sdk;
  std::vector<std::string> lines;
  // Listening starts before the object is activated, since the first connection is made during
  // activation and its line has to be counted.
  auto guard =
      engine::Log::Listen([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  engine::GameObject& object = s.scene.CreateObject("Attribution");
  object.SetActive(false);
  auto& controller = object.AddComponent<AttributionController>();
  controller.sdk = &sdk;
  controller.sdkKey = key;
  object.SetActive(true);
  ASSERT_NE(controller.instance, nullptr);
  EXPECT_EQ(controller.instance->connectCount(), 1);
  EXPECT_TRUE(controller.instance->keyValid());
  EXPECT_EQ(controller.instance->storeType(), services::AppStoreType::GooglePlay);

  auto& input = *s.scene.GetService<engine::Input>();
  input.InjectWindowEvent({engine::WindowEventKind::DidEnterForeground});
  s.Frames(2);
  input.InjectWindowEvent({engine::WindowEventKind::Restored});  // a restore without a minimise first
  s.Frames(2);
  input.InjectWindowEvent({engine::WindowEventKind::Minimized});
  s.Frames(1);
  input.InjectWindowEvent({engine::WindowEventKind::Restored});
  s.Frames(2);
  // One connection at start, one for DidEnterForeground and one for the restore that follows a
  // minimise; the lone restore adds none.
  EXPECT_EQ(controller.instance->connectCount(), 3);
  int connectLines = 0;
  for (const auto& line : lines) {
    connectLines += line.find("Attribution: connect") != std::string::npos;
    EXPECT_EQ(line.find(key), std::string::npos) << line;
  }
  EXPECT_EQ(connectLines, 3);
}

TEST(AttributionTest, KeysMustBeThirtyTwoUpperCaseLetters) {
  EXPECT_TRUE(services::AttributionSdk::IsWellFormedKey("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF"));
  // Lengths 0, 31 and 33, then two keys of the right length: one in lower case, one ending in a
  // digit.
  for (const char* bad : {"", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFG",
                          "abcdefghijklmnopqrstuvwxyzabcdef", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE1"})
    EXPECT_FALSE(services::AttributionSdk::IsWellFormedKey(bad)) << bad;
}

}  // namespace
}  // namespace game
