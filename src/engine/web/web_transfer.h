#pragma once

#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/web/curl_handles.h"
#include "engine/web/web_headers.h"
#include "engine/web/web_request.h"
#include "engine/web/web_request_options.h"

namespace engine {

// One GET in flight: its easy handle, its request headers and what has arrived so far.
// curl's callbacks point at it, so it never moves; the WebClient owns it until completion.
class WebTransfer {
 public:
  WebTransfer(std::shared_ptr<WebRequest> request, const WebRequestOptions& options);
  WebTransfer(const WebTransfer&) = delete;
  WebTransfer& operator=(const WebTransfer&) = delete;

  // Sets every option of the easy handle; fails with the reason when it cannot start.
  Result<void> Configure(const WebHeaders& headers);

  CURL* handle() const { return easy_.get(); }
  // The request, or null once its owner dropped it.
  std::shared_ptr<WebRequest> request() const { return request_.lock(); }

  enum class Outcome { Completed, Redirected };
  // Hands the outcome of the finished transfer to the request, which runs its callbacks; or,
  // for a redirect to follow, points the handle at the new address (Redirected), and the
  // client starts it again.
  Outcome Finish(CURLcode code);
  // Completes the request as failed (the client could not restart it).
  void Fail(std::string error);

 private:
  Result<void> SetHeaders(bool withCustomHeaders);
  // Prepares the next hop; fails with the reason when the redirect may not be followed.
  Result<void> PrepareRedirect();
  void ResetResponse();
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  bool HeaderAnnouncesTooMuch(std::string_view line) const;

  std::weak_ptr<WebRequest> request_;
  WebRequestOptions options_;
  WebHeaders headers_;
  std::string url_;  // of the current hop
  std::string originalOrigin_;
  int redirects_ = 0;
  std::chrono::steady_clock::time_point startedAt_ = std::chrono::steady_clock::now();
  CurlEasy easy_;
  CurlSlist requestHeaders_;
  std::vector<std::uint8_t> body_;
  WebHeaders responseHeaders_;
  long lastStatus_ = 0;  // of the response whose headers are arriving
  bool tooLarge_ = false;
  char errorBuffer_[CURL_ERROR_SIZE] = {};
};

// "scheme://host:port" of an address, lower case, with the default port filled in; empty when
// the address cannot be parsed.
std::string OriginOf(const std::string& url);

}  // namespace engine
