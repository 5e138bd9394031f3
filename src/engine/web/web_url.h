#pragma once

#include <string>
#include <string_view>

namespace engine {

// `reference` resolved against `base` as a browser resolves a link: an absolute address stays as it
// is, "images/a.png" or "/a.png" take the base's scheme, host and folder. Empty when either cannot
// be parsed.
std::string ResolveUrl(std::string_view base, std::string_view reference);

// ResolveUrl for many references against one base: the base is parsed once, and plain relative
// references (no "." or ".." segments, no query on the base that matters) are joined directly.
class UrlResolver {
 public:
  explicit UrlResolver(std::string_view base);
  std::string Resolve(std::string_view reference) const;

 private:
  std::string base_;
  std::string origin_;  // "scheme://authority", empty when the base cannot be parsed
  std::string folder_;  // origin_ + the base path up to its last '/'
};

}  // namespace engine
