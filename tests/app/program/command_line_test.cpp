/*
 * Checks the command line parser without starting the program. Parse returns the options, or
 * nothing with the reason in the error string, and the tests cover both outcomes: accepted values
 * and defaults first, then a table of refused argument lists. The usage text is compared with the
 * parser's own option table.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace app {
namespace {

std::optional<CommandLineOptions> Parse(std::vector<std::string> args, std::string& error) {
  return CommandLine().Parse(args, error);
}

TEST(CommandLineTest, ReadsEveryOption) {
  std::string error;
  auto o = Parse({"--headless", "--data-dir", "/tmp/d", "--script", "s.txt", "--screen", "720x1280",
                  "--config", "c.json", "--assets", "/a", "--seed", "4294967295"},
                 error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->scriptPath, "s.txt");
  EXPECT_EQ(o->screenWidth, 720);
  EXPECT_EQ(o->screenHeight, 1280);
  EXPECT_EQ(o->configPath, "c.json");
  EXPECT_EQ(o->assetDir, "/a");
  // 4294967295 is the largest 32-bit unsigned value; one more is refused in the table of bad
  // arguments below.
  EXPECT_EQ(o->seed, 4294967295u);
}

TEST(CommandLineTest, PrefsKeepTheirOrderAndThePlatformIsNamed) {
  std::string error;
  auto o = Parse({"--pref", "Gold", "int", "100", "--pref", "Ratio", "float", "0.5", "--pref", "Gold",
                  "string", "A|B", "--platform", "mobile"},
                 error);
  ASSERT_TRUE(o) << error;
  // Gold is given twice and both entries stay, with different types, so a repeated key is not
  // merged into the first.
  ASSERT_EQ(o->prefs.size(), 3u);
  EXPECT_EQ(o->prefs[0].key, "Gold");
  EXPECT_EQ(std::get<int>(o->prefs[0].value), 100);
  EXPECT_FLOAT_EQ(std::get<float>(o->prefs[1].value), 0.5f);
  EXPECT_EQ(std::get<std::string>(o->prefs[2].value), "A|B");
  EXPECT_TRUE(o->mobile);
  EXPECT_FALSE(Parse({"--platform", "desktop"}, error)->mobile);
}

TEST(CommandLineTest, DefaultsLeaveSizesToTheMode) {
  std::string error;
  auto o = Parse({}, error);
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->headless);
  EXPECT_EQ(o->screenWidth, 0);
  EXPECT_TRUE(o->configPath.empty());
  // An absent seed stays empty, so it can be told from a given seed of 0.
  EXPECT_FALSE(o->seed);
}

TEST(CommandLineTest, RefusesWhatItCannotUse) {
  struct Case {
    std::vector<std::string> args;
    std::string errorPart;
  };
  // Several rows sit just past a limit: "100x100x" and "7x" start well but have text left over,
  // and 4294967296 is one above the 32-bit range. --headless and --script are each refused alone
  // because they need one another.
  const Case cases[] = {
      {{"--fullscreen"}, "unknown option \"--fullscreen\""},
      {{"data"}, "unknown option \"data\""},
      {{"--data-dir"}, "--data-dir needs DIR"},
      {{"--headless", "--script"}, "--script needs FILE"},
      {{"--screen", "1080"}, "--screen wants WIDTHxHEIGHT"},
      {{"--screen", "0x100"}, "--screen wants"},
      {{"--screen", "100x-5"}, "--screen wants"},
      {{"--screen", "100x100x"}, "--screen wants"},
      {{"--data-dir", ""}, "--data-dir needs a non-empty value"},
      {{"--headless"}, "--headless needs --script FILE"},
      {{"--script", "s.txt"}, "--script runs only with --headless"},
      {{"--seed", "-1"}, "--seed wants a whole number"},
      {{"--seed", "4294967296"}, "--seed wants a whole number"},
      {{"--seed", "7x"}, "--seed wants a whole number"},
      {{"--pref", "Gold", "int"}, "--pref needs KEY TYPE VALUE"},
      {{"--pref", "Gold", "int", "4x"}, "--pref: \"4x\" is not a whole number"},
      {{"--pref", "Gold", "double", "4"}, "--pref: the type must be int, float or string"},
      {{"--pref", "", "int", "4"}, "--pref: KEY must not be empty"},
      {{"--platform", "tablet"}, "--platform wants desktop or mobile"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, error)) << c.args.front();
    // Only a fragment is matched, so the wording around it may change.
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
  }
}

TEST(CommandLineTest, HelpAndVersionNeedNothingElse) {
  std::string error;
  // --headless without a script is an error on its own, so this shows that --help lifts that
  // requirement.
  auto help = Parse({"--headless", "--help"}, error);
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->help);
  auto version = Parse({"--version"}, error);
  ASSERT_TRUE(version);
  EXPECT_TRUE(version->version);
}

TEST(CommandLineTest, UsageListsEveryOptionOfTheTable) {
  CommandLine line;
  std::string usage = line.Usage();
  // The names come from the parser's table, so an option added there but left out of the usage
  // text fails here.
  for (const auto& option : line.options())
    EXPECT_NE(usage.find(option.name), std::string::npos) << option.name;
  EXPECT_NE(usage.find("--screen WxH"), std::string::npos);
}

}  // namespace
}  // namespace app
