#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

// Why a call failed: one line in plain words, for the log (and for the player where a caller
// shows it). Tests and scripts read some of these texts, so a text once written stays as it is.
class Error {
 public:
  explicit Error(std::string message) : message_(std::move(message)) {}

  const std::string& message() const& { return message_; }
  std::string message() && { return std::move(message_); }

 private:
  std::string message_;
};

// How the engine reports a failure: a value, or the Error that says why there is none. Nothing
// in the engine throws for a failure its caller can act on.
//
//   Result<Bytes> bytes = ReadFileBytes(path, MAX_BYTES);
//   if (!bytes) return Error("settings: " + bytes.error());
//   Use(*bytes);
//
// A success is made from the value (`return texture;`), a failure from an Error
// (`return Error("not an image");`). `null` and `nullopt` make neither, so a failure written the
// old way does not compile into a success.
template <typename T>
class [[nodiscard]] Result {
  static_assert(!std::is_reference_v<T> && !std::is_same_v<std::remove_cv_t<T>, Error>);

  template <typename U>
  static constexpr bool IS_VALUE =
      std::is_constructible_v<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, Result> &&
      !std::is_same_v<std::remove_cvref_t<U>, Error> &&
      !std::is_same_v<std::remove_cvref_t<U>, std::nullptr_t> &&
      !std::is_same_v<std::remove_cvref_t<U>, std::nullopt_t>;

 public:
  template <typename U = T, std::enable_if_t<IS_VALUE<U>, int> = 0>
  Result(U&& value) : value_(std::forward<U>(value)) {}
  Result(Error error) : error_(std::move(error).message()) {}

  bool ok() const noexcept { return value_.has_value(); }
  explicit operator bool() const noexcept { return ok(); }

  // The value of a success; reading it from a failure is a bug, as with std::optional.
  T& operator*() & noexcept { return *value_; }
  const T& operator*() const& noexcept { return *value_; }
  T&& operator*() && noexcept { return *std::move(value_); }
  T* operator->() noexcept { return &*value_; }
  const T* operator->() const noexcept { return &*value_; }

  template <typename U>
  T value_or(U&& fallback) const& {
    return ok() ? *value_ : static_cast<T>(std::forward<U>(fallback));
  }
  template <typename U>
  T value_or(U&& fallback) && {
    return ok() ? *std::move(value_) : static_cast<T>(std::forward<U>(fallback));
  }

  // Why it failed; empty for a success.
  const std::string& error() const noexcept { return error_; }

  friend bool operator==(const Result& result, const T& value) { return result.ok() && *result == value; }

 private:
  std::optional<T> value_;
  std::string error_;
};

// For a call that gives nothing back but may fail. `return {};` is a success.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() noexcept = default;
  Result(Error error) : failed_(true), error_(std::move(error).message()) {}

  bool ok() const noexcept { return !failed_; }
  explicit operator bool() const noexcept { return ok(); }
  // Why it failed; empty for a success.
  const std::string& error() const noexcept { return error_; }

 private:
  bool failed_ = false;
  std::string error_;
};

}  // namespace engine
