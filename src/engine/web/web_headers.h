#pragma once

#include <string_view>

namespace engine {

// A header name is an HTTP token and a value holds no line break, so a setting can never
// smuggle an extra header or line into the request.
bool IsValidHeaderName(std::string_view name);
bool IsValidHeaderValue(std::string_view value);

}  // namespace engine
