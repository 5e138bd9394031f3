#include "app/settings.h"

#include <gtest/gtest.h>

#include "app/app_test_support.h"

namespace app {
namespace {

constexpr const char* SECRET = "s3cr3t-value-never-shown";

TEST(SettingsTest, ReadsSectionsAndHidesSecrets) {
  std::string error;
  auto s = Settings::Parse(
      std::string(R"({"game": {"jsonUrl": "https://example.test/list", "jsonBinSecretKey": ")") + SECRET +
          R"(", "adPeriod": 20, "admob": {"androidBanner": "unit"}},
                               "analytics": {"apiKey": ")" +
          SECRET + R"(", "emptyToken": "", "host": "h"}})",
      error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->game()["adPeriod"], 20);
  EXPECT_TRUE(s->Section("ads").is_object());
  EXPECT_TRUE(s->Section("ads").empty());

  nlohmann::json shown = s->Redacted();
  EXPECT_EQ(shown["game"]["jsonBinSecretKey"], Settings::REDACTED);
  EXPECT_EQ(shown["game"]["jsonUrl"], "https://example.test/list");
  EXPECT_EQ(shown["analytics"]["apiKey"], Settings::REDACTED);
  EXPECT_EQ(shown["analytics"]["emptyToken"], "") << "an unset secret says so";
  EXPECT_EQ(shown["analytics"]["host"], "h");
  EXPECT_EQ(shown.dump().find(SECRET), std::string::npos);
  // The original keeps the real value for the services.
  EXPECT_EQ(s->game()["jsonBinSecretKey"], SECRET);
}

TEST(SettingsTest, RefusesBadFilesWithoutQuotingThem) {
  struct Case {
    std::string text;
    std::string errorPart;
  };
  const std::string s = SECRET;
  const Case cases[] = {
      {"", "not valid JSON (line 1"},
      {"{\"game\": {\"jsonBinSecretKey\": \"" + s + "\\q\"}}",
       "not valid JSON at \"game.jsonBinSecretKey\" (line 1, column"},
      {"{\"game\": {\"jsonBinSecretKey\": \"" + s + "\"", "not valid JSON"},
      {"[1, 2]", "one JSON object"},
      {"{\"game\": 5}", "section \"game\" must be an object"},
      {"{\"gmae\": {}}", "unknown section \"gmae\""},
      {"{\"game\": {\"adPeriod\": \"10\"}}", "\"game.adPeriod\" must be a whole number"},
      {"{\"game\": {\"adPeriod\": 1.5}}", "\"game.adPeriod\" must be a whole number"},
      {"{\"game\": {\"adPeriod\": -1}}", "\"game.adPeriod\" must not be negative"},
      {"{\"game\": {\"addItemsToTop\": 1}}", "\"game.addItemsToTop\" must be true or false"},
      {"{\"game\": {\"jsonBinSecretKey\": 42}}", "\"game.jsonBinSecretKey\" must be a text"},
      {"{\"game\": {\"admob\": {\"iosBanner\": 3}}}", "\"game.admob.iosBanner\" must be a text"},
      {"{\"game\": {\"admob\": []}}", "\"game.admob\" must be an object"},
      // Numbers too large for their type and nesting no walk could survive are errors, not aborts.
      {"{\"ads\": {\"loadSeconds\": 1e400}}", "\"ads.loadSeconds\""},
      {"{\"ads\": {\"loadSeconds\": " + std::string(1 << 19, '9') + "e9}}", "\"ads.loadSeconds\""},
      {"{\"game\": {\"adPeriod\": 99999999999999999999}}", "\"game.adPeriod\" must be a whole number"},
      {"{\"report\": " + std::string(100000, '[') + std::string(100000, ']') + "}", "nested deeper"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Settings::Parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    EXPECT_EQ(error.find(SECRET), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(SettingsTest, UnknownKeysAreListedOnceEach) {
  std::string error;
  auto s = Settings::Parse(R"({"game": {"jsonBinSecretKy": "x", "jsonUrl": "", "admob": {"iosBaner": ""}},
                               "ads": {"loadSecs": 1, "fill": "never"},
                               "analytics": {"mainAvailable": true, "attributionKy": ""},
                               "gallery": {"folder": "", "foldr": ""},
                               "report": {"url": "http://127.0.0.1:9/r", "anything": 1}})",
                           error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->unknownKeys(),
            (std::vector<std::string>{"ads.loadSecs", "analytics.attributionKy", "gallery.foldr",
                                      "game.jsonBinSecretKy", "game.admob.iosBaner", "report.anything"}));
}

TEST(SettingsTest, AddressesLoseTheirUserInfoAndQueryInDumps) {
  std::string error;
  auto s = Settings::Parse(
      R"({"game": {"jsonUrl": "https://me:hunter2@example.test/list.json?apikey=abc123#top"},
          "report": {"nested": [{"url": "http://example.test/r?token=zz"}]}})",
      error);
  ASSERT_TRUE(s) << error;
  const std::string shown = s->Redacted().dump();
  for (const char* hidden : {"hunter2", "me:", "abc123", "zz"})
    EXPECT_EQ(shown.find(hidden), std::string::npos) << hidden << " in " << shown;
  EXPECT_NE(shown.find("https://example.test/list.json?..."), std::string::npos) << shown;
  EXPECT_EQ(s->game()["jsonUrl"], "https://me:hunter2@example.test/list.json?apikey=abc123#top");
}

TEST(SettingsTest, MissingFileIsAnErrorOnlyWhenAskedFor) {
  testing::TempDir dir;
  std::string error;
  auto defaults = Settings::Load(dir / "settings.json", false, error);
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->source(), "built-in defaults");
  EXPECT_TRUE(defaults->game().empty());

  EXPECT_FALSE(Settings::Load(dir / "settings.json", true, error));
  EXPECT_NE(error.find("does not exist"), std::string::npos);

  testing::WriteText(dir / "settings.json", R"({"game": {"androidPackageID": "org.example.hueville"}})");
  auto loaded = Settings::Load(dir / "settings.json", true, error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->source(), dir / "settings.json");
  EXPECT_EQ(loaded->game()["androidPackageID"], "org.example.hueville");
}

TEST(SettingsTest, TheShippedExampleIsValidAndHoldsNoSecret) {
  std::string error;
  auto example =
      Settings::Load(std::string(HUEVILLE_SOURCE_DIR) + "/docs/settings.example.json", true, error);
  ASSERT_TRUE(example) << error;
  nlohmann::json shown = example->Redacted();
  EXPECT_EQ(shown["game"]["jsonBinSecretKey"], "") << "the example must not ship a key";
}

TEST(SettingsTest, SecretNames) {
  for (const char* name : {"jsonBinSecretKey", "apiKey", "writeKey", "token", "PASSWORD", "secret"})
    EXPECT_TRUE(Settings::IsSecretName(name)) << name;
  for (const char* name : {"jsonUrl", "adPeriod", "androidBanner", "host"})
    EXPECT_FALSE(Settings::IsSecretName(name)) << name;
}

}  // namespace
}  // namespace app
