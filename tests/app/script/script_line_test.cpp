/*
 * Checks how one script line is split into plain words and quoted texts, and which words are
 * accepted as numbers.
 */
#include "app/script/script_line.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Flattens the result for comparison: a quoted text gets brackets, so an empty one shows as "[]"
// instead of vanishing, and an error becomes the single entry.
std::vector<std::string> Words(std::string_view line) {
  std::string error;
  auto tokens = TokenizeScriptLine(line, error);
  std::vector<std::string> out;
  if (!tokens) return {"<error: " + error + ">"};
  for (auto& t : *tokens) out.push_back(t.quoted ? "[" + t.text + "]" : t.text);
  return out;
}

TEST(ScriptLineTest, SplitsWordsQuotesAndComments) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Words("  tap   StartButton\t"), (V{"tap", "StartButton"}));
  EXPECT_EQ(Words("expect A text \"two  words # not a comment\" # a comment"),
            (V{"expect", "A", "text", "[two  words # not a comment]"}));
  // Only the escaped quote and backslash are resolved here; a backslash before n stays as two
  // characters.
  EXPECT_EQ(Words(R"(expect A text "say \"hi\" \\ \n")"), (V{"expect", "A", "text", R"([say "hi" \ \n])"}));
  EXPECT_EQ(Words("expect A text \"\""), (V{"expect", "A", "text", "[]"}));
  EXPECT_EQ(Words("# only a comment"), V{});
  EXPECT_EQ(Words("frames 3\r"), (V{"frames", "3"}));
  EXPECT_EQ(Words("say \"open"), (V{"<error: a quoted text is not closed>"}));
}

TEST(ScriptLineTest, NumbersIgnoreTheLocale) {
  EXPECT_EQ(ParseScriptNumber("1.5"), 1.5);
  EXPECT_EQ(ParseScriptNumber("+24"), 24);
  EXPECT_EQ(ParseScriptNumber("-3"), -3);
  EXPECT_FALSE(ParseScriptNumber("1,5"));
  EXPECT_FALSE(ParseScriptNumber(""));
  EXPECT_FALSE(ParseScriptNumber("nan"));
  // The whole word has to be a number; a valid beginning is not enough.
  EXPECT_FALSE(ParseScriptNumber("2s"));
  EXPECT_EQ(ParseScriptInteger("12"), 12);
  EXPECT_FALSE(ParseScriptInteger("1.0"));
}

}  // namespace
}  // namespace app
