#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace engine {

// Reads JSON that comes from outside the program (settings, downloads, content files) without
// ever throwing and without nesting that a later recursive walk could overflow the stack on.
// The error is one line that quotes nothing of the text (values may be secrets): the position,
// and the path of the value being read when there is one ("ads.loadSeconds").
struct JsonReadOptions {
  // Objects and arrays inside one another; deeper documents are refused.
  int maxDepth = 64;
};

Result<nlohmann::json> ParseJson(std::string_view text, JsonReadOptions options = {});

// The same for a file, refused unread when larger than `maxBytes`.
Result<nlohmann::json> ReadJsonFile(const std::string& path, std::size_t maxBytes,
                                    JsonReadOptions options = {});

}  // namespace engine
