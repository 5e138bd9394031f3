#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

// Where one paragraph of UTF-8 text may be broken into lines, by the Unicode line breaking rules
// (libunibreak): between words, and in Japanese and Chinese between most characters, but never
// before a closing bracket or a full stop, nor after an opening bracket. Byte offsets at which a
// new line may begin, ascending, each inside the text (never 0, never its end). `language` is a
// code such as "ja" (its rules are tailored a little); empty for none.
std::vector<std::size_t> LineBreakOpportunities(std::string_view paragraph, std::string_view language);

}  // namespace engine
