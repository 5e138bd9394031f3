#pragma once

#include <string>
#include <string_view>

namespace engine {

// `reference` resolved against `base` as a browser resolves a link: an absolute address stays as it
// is, "images/a.png" or "/a.png" take the base's scheme, host and folder. Empty when either cannot
// be parsed.
std::string ResolveUrl(std::string_view base, std::string_view reference);

}  // namespace engine
