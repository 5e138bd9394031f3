/*
 * Checks that ParseJson returns a document for valid text and a short error for bad text, with the
 * place of the fault where one is expected.
 */
#include "engine/files/json_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(JsonReaderTest, ReadsDocumentsAndRefusesBadOnesWithoutThrowing) {
  auto ok = ParseJson(R"({"a": [1, {"b": "x"}], "c": 2.5, "d": null})");
  ASSERT_TRUE(ok) << ok.error();
  EXPECT_EQ((*ok)["a"][1]["b"], "x");
  EXPECT_EQ((*ok)["c"], 2.5);

  struct Case {
    std::string text;
    std::string errorPart;
  };
  // Places are written as dotted keys with list positions counted from zero, so the broken third
  // item is "list[2]". 1e400 is valid JSON but too large for a double.
  const Case cases[] = {
      {R"({"ads": {"loadSeconds": 1e400}})", "a number out of range at \"ads.loadSeconds\""},
      {"{\"n\": " + std::string(1 << 20, '9') + ".5e99999}", "a number out of range at \"n\""},
      {R"({"list": [1, 2, tru]})", "not valid JSON at \"list[2]\""},
      {std::string(100000, '[') + std::string(100000, ']'), "nested deeper than 64 levels"},
      {std::string(65, '[') + std::string(65, ']'), "nested deeper than 64 levels"},
      {"{\"a\": 1} trailing", "not valid JSON (line 1, column"},
      {"", "not valid JSON (line 1, column 1)"},
  };
  for (const Case& c : cases) {
    auto refused = ParseJson(c.text);
    EXPECT_FALSE(refused) << c.text.substr(0, 40);
    EXPECT_NE(refused.error().find(c.errorPart), std::string::npos) << refused.error();
    // Holds even for the input with a million digits.
    EXPECT_LT(refused.error().size(), 200u) << "never quotes the text";
  }
  EXPECT_TRUE(ParseJson(std::string(64, '[') + std::string(64, ']'))) << "64 levels are allowed";
}

}  // namespace
}  // namespace engine
