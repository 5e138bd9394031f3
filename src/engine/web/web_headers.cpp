/*
 * Screens header names and values one character at a time before WebTransfer::Configure hands them
 * to curl.
 */
#include "engine/web/web_headers.h"

#include <algorithm>

namespace engine {

bool IsValidHeaderName(std::string_view name) {
  if (name.empty()) return false;
  constexpr std::string_view SPECIALS = "!#$%&'*+-.^_`|~";
  return std::all_of(name.begin(), name.end(), [&](char c) {
    // Plain ranges instead of isalnum, so the result does not depend on the locale.
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           SPECIALS.find(c) != std::string_view::npos;
  });
}

bool IsValidHeaderValue(std::string_view value) {
  return std::none_of(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

}  // namespace engine
