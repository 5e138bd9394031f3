#include "engine/web/web_url.h"

#include <curl/curl.h>

#include <memory>

namespace engine {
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

}  // namespace engine
