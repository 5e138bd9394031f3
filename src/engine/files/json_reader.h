#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads JSON that comes from outside the program (settings, downloads, content files) without
// ever throwing and without nesting that a later recursive walk could overflow the stack on.
// The error is one line that quotes nothing of the text (values may be secrets): the position,
// and the path of the value being read when there is one ("ads.loadSeconds").
struct JsonReadOptions {
  // Objects and arrays inside one another; deeper documents are refused.
  int maxDepth = 64;
};

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error,
                                        JsonReadOptions options = {});

// The same for a file, refused unread when larger than `maxBytes`.
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::size_t maxBytes, std::string& error,
                                           JsonReadOptions options = {});

}  // namespace engine
