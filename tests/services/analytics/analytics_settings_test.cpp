/*
 * Follows one attribution key through settings parsing: it has to reach AnalyticsSettings
 * unchanged, yet stay out of the redacted dump and out of parse errors.
 */
#include "services/analytics/analytics_settings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/settings.h"

namespace services {
namespace {

constexpr const char* KEY = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF";

TEST(AnalyticsSettingsTest, TheAttributionKeyIsReadButNeverShownOrQuotedInErrors) {
  std::string error;
  auto settings = app::Settings::Parse(
      std::string(R"({"analytics": {"attributionKey": ")") + KEY + R"(", "mainAvailable": false}})", error);
  ASSERT_TRUE(settings) << error;
  auto analytics = AnalyticsSettings::FromJson(settings->Section("analytics"));
  EXPECT_EQ(analytics.attributionKey, KEY);
  EXPECT_FALSE(analytics.mainAvailable);
  EXPECT_EQ(settings->Redacted().dump().find(KEY), std::string::npos);

  // Each document breaks one setting, and the text beside it must turn up in the error so the
  // setting can be found. The third holds the same 32 letters as KEY under another section, so an
  // error that quoted the refused value would be caught by the last check in the loop.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"analytics": {"attributionKey": 32}})", "\"analytics.attributionKey\" must be a text"},
      {R"({"analytics": {"mainAvailable": "no"}})", "\"analytics.mainAvailable\" must be true or false"},
      {R"({"ads": {"fill": "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF"}})", "\"ads.fill\""},
  };
  for (auto [text, part] : bad) {
    EXPECT_FALSE(app::Settings::Parse(text, error)) << text;
    EXPECT_NE(error.find(part), std::string::npos) << error;
    EXPECT_EQ(error.find(KEY), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace services
