/*
 * Checks that PluralRule parses the plural header of a gettext catalogue and evaluates its
 * expression to choose a form for a count. Good headers are tried with counts at the edges of
 * their rules, and malformed ones must be refused by Parse.
 */
#include "engine/i18n/plural_rule.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// The rules the catalogues carry, and the form each count takes.
TEST(PluralRuleTest, PicksEachLanguagesFormForACount) {
  struct Case {
    const char* language;
    const char* header;
    std::vector<std::pair<unsigned long, int>> forms;
  } cases[] = {
      {"German", "nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
      {"French", "nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}, {100, 1}}},
      {"Russian",
       "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : "
       "2);",
       {{1, 0},
        {2, 1},
        {4, 1},
        {5, 2},
        {11, 2},
        {12, 2},
        {14, 2},
        {21, 0},
        {22, 1},
        {25, 2},
        {111, 2},
        {122, 1}}},
      {"Polish",
       "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
       {{0, 2}, {1, 0}, {2, 1}, {5, 2}, {12, 2}, {21, 2}, {22, 1}, {112, 2}}},
      {"Japanese", "nplurals=1; plural=0;", {{0, 0}, {1, 0}, {7, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    auto rule = PluralRule::Parse(c.header);
    ASSERT_TRUE(rule);
    // For Russian, 111 ends in 1 but 111 % 100 is 11, so the first test fails; its last digit is
    // not 2 to 4 either, which leaves form 2. 21 passes the first test and takes form 0.
    for (auto [n, form] : c.forms) EXPECT_EQ(rule->FormFor(n), form) << "n = " << n;
  }
}

TEST(PluralRuleTest, RefusesWhatItCannotReadAndKeepsFormsInRange) {
  // Each header lacks a usable part: a missing or broken expression, a count that is no number or
  // is zero, or an unknown name.
  for (const char* bad : {"", "nplurals=2;", "nplurals=x; plural=n;", "nplurals=2; plural=(n != ;",
                          "nplurals=2; plural=n ? 1;", "nplurals=0; plural=0;", "nplurals=2; plural=foo;"})
    EXPECT_FALSE(PluralRule::Parse(bad)) << bad;
  // A rule that points past its forms gives the last one; division by zero gives 0.
  auto rule = PluralRule::Parse("nplurals=2; plural=n*10;");
  ASSERT_TRUE(rule);
  // 3 * 10 = 30 is past the two forms, so the last index, 1, is used.
  EXPECT_EQ(rule->FormFor(3), 1);
  auto divide = PluralRule::Parse("nplurals=2; plural=(n/0) + (n%0);");
  ASSERT_TRUE(divide);
  EXPECT_EQ(divide->FormFor(5), 0);
  // English without a header.
  EXPECT_EQ(PluralRule().FormFor(1), 0);
  EXPECT_EQ(PluralRule().FormFor(2), 1);
}

}  // namespace
}  // namespace engine
