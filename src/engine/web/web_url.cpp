#include "engine/web/web_url.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <curl/curl.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <memory>

#ifdef __EMSCRIPTEN__
// The page's own URL parser; an empty text when either address cannot be parsed.
// clang-format off
EM_JS(char*, hv_resolve_url, (const char* base, const char* reference), {
  let resolved = "";
  try {
    const text = UTF8ToString(base);
    resolved = (text ? new URL(UTF8ToString(reference), text) : new URL(UTF8ToString(reference))).href;
  } catch (e) {
    resolved = "";
  }
  const size = lengthBytesUTF8(resolved) + 1;
  const copy = _malloc(size);
  stringToUTF8(resolved, copy, size);
  return copy;
});
// clang-format on
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
std::string ResolveUrl(std::string_view base, std::string_view reference) {
  if (reference.empty()) return {};
  char* text = hv_resolve_url(std::string(base).c_str(), std::string(reference).c_str());
  std::string resolved(text ? text : "");
  std::free(text);
  return resolved;
}
#else
namespace {

struct CurlUrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlStringDeleter {
  void operator()(char* text) const { curl_free(text); }
};

}  // namespace

std::string ResolveUrl(std::string_view base, std::string_view reference) {
  std::unique_ptr<CURLU, CurlUrlDeleter> url(curl_url());
  if (!url || reference.empty()) return {};
  const std::string ref(reference);
  // A reference with a scheme needs no base; curl would otherwise still insist on a valid one.
  if (curl_url_set(url.get(), CURLUPART_URL, ref.c_str(), 0) != CURLUE_OK) {
    const std::string baseText(base);
    if (curl_url_set(url.get(), CURLUPART_URL, baseText.c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_URL, ref.c_str(), 0) != CURLUE_OK)
      return {};
  }
  char* raw = nullptr;
  if (curl_url_get(url.get(), CURLUPART_URL, &raw, 0) != CURLUE_OK) return {};
  std::unique_ptr<char, CurlStringDeleter> text(raw);
  return text ? std::string(text.get()) : std::string();
}
#endif

UrlResolver::UrlResolver(std::string_view base) : base_(base) {
  // Only a base that curl accepts and that is already in normal form takes the direct path.
  std::string normal = ResolveUrl(base, base);
  if (normal.empty() || normal != base_) return;
  const auto scheme = normal.find("://");
  if (scheme == std::string::npos) return;
  const auto pathStart = normal.find_first_of("/?#", scheme + 3);
  origin_ = normal.substr(0, pathStart);
  std::string path = pathStart == std::string::npos ? "/" : normal.substr(pathStart);
  path = path.substr(0, path.find_first_of("?#"));
  folder_ = origin_ + path.substr(0, path.rfind('/') + 1);
}

std::string UrlResolver::Resolve(std::string_view reference) const {
  if (reference.empty()) return {};
  // Direct only for the plain cases: a path of ordinary characters, no dot segments, no scheme.
  const bool plain = !origin_.empty() && reference.find("./") == std::string_view::npos &&
                     !reference.ends_with("/.") && !reference.ends_with("/..") && reference != "." &&
                     reference != ".." && std::all_of(reference.begin(), reference.end(), [](char c) {
                       return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                              c == '-' || c == '_' || c == '.' || c == '/' || c == '~';
                     });
  if (!plain || reference.starts_with("//")) return ResolveUrl(base_, reference);
  if (reference.front() == '/') return origin_ + std::string(reference);
  return folder_ + std::string(reference);
}

}  // namespace engine
