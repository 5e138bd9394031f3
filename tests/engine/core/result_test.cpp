/*
 * Checks that a Result holds either a value or the reason for a failure, and that the two are
 * never confused. Static assertions reject unwanted conversions at compile time. The tests then
 * build results from a value or an Error and read them back through the bool test, error(),
 * value_or() and dereferencing.
 */
#include "engine/core/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace engine {
namespace {

// A failure written the old way (`return nullptr;`, `return std::nullopt;`) must not compile into
// a success.
static_assert(!std::is_constructible_v<Result<std::shared_ptr<int>>, std::nullptr_t>);
static_assert(!std::is_constructible_v<Result<std::optional<int>>, std::nullopt_t>);
static_assert(!std::is_convertible_v<Result<int>, bool>, "only explicit tests of success");

TEST(ResultTest, ASuccessHoldsItsValueAndAFailureItsReasonEvenWhenTheValueIsText) {
  Result<std::string> text = std::string("not an error");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "not an error");
  EXPECT_EQ(text->size(), 12u);
  EXPECT_EQ(text.error(), "");

  Result<std::string> failed = Error("the disk is full");
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.error(), "the disk is full");
  EXPECT_EQ(failed.value_or("fallback"), "fallback");

  // An empty reason is still a failure: success is never read from the text.
  Result<int> silent = Error("");
  EXPECT_FALSE(silent.ok());
  // A failure equals no value, not even 0, which a default int would hold.
  EXPECT_FALSE(silent == 0);
}

TEST(ResultTest, MovesAValueThatCannotBeCopied) {
  auto make = [](bool good) -> Result<std::unique_ptr<int>> {
    if (!good) return Error("refused");
    return std::make_unique<int>(7);
  };
  // Dereferencing the temporary Result must give an rvalue, since a unique_ptr can only be moved
  // out; an lvalue would not compile here.
  std::unique_ptr<int> taken = *make(true);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(*taken, 7);
  EXPECT_EQ(make(false).value_or(nullptr), nullptr);
}

TEST(ResultTest, AVoidResultIsASuccessUnlessMadeFromAnError) {
  auto write = [](bool good) -> Result<void> {
    if (!good) return Error("cannot write x: No space left on device");
    return {};
  };
  EXPECT_TRUE(write(true));
  EXPECT_EQ(write(true).error(), "");
  const Result<void> failed = write(false);
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.error(), "cannot write x: No space left on device");
}

}  // namespace
}  // namespace engine
