#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/temp_folder.h"

namespace engine {
namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LogTest, ControlCharactersAreWrittenOut) {
  struct Case {
    std::string text, escaped;
  } const cases[] = {
      {"plain text, ünïcödé and a \\ stay", "plain text, ünïcödé and a \\ stay"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"/images/a\nFAKE LINE", "/images/a\\x0aFAKE LINE"},
      {"\x1b[31mred", "\\x1b[31mred"},
      {"tab\tdel\x7f", "tab\\x09del\\x7f"},
      // U+009B, the one-byte CSI of some terminals; U+00A0 beside it is text.
      {"c1 \xc2\x9b and \xc2\xa0", "c1 \\xc2\\x9b and \xc2\xa0"},
      {"cut at the end \xc2", "cut at the end \xc2"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeControlCharacters(c.text), c.escaped);
}

// What a kill test relies on: a line is in the file when the call that logged it returns, and it
// is one line whatever it quotes.
TEST(LogTest, ALineIsInTheFileWhenTheCallReturnsAndStaysOneLine) {
  test_support::TempFolder folder;
  const std::string path = folder.File("log.txt");
  ASSERT_TRUE(Log::SetFile(path));
  Log::SetStderrEnabled(false);
  Log::Info("first");
  EXPECT_EQ(Read(path), "first\n");
  Log::Warning(std::string("key \"a") + '\0' + "b\"\nforged");
  EXPECT_EQ(Read(path), "first\nwarning: key \"a\\x00b\"\\x0aforged\n");
  Log::SetStderrEnabled(true);
  Log::SetFile("");
}

}  // namespace
}  // namespace engine
