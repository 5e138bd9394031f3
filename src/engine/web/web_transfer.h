#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/web/curl_handles.h"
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

  // Sets every option of the easy handle; false (with the reason) when it cannot start.
  bool Configure(const WebHeaders& headers, std::string& error);

  CURL* handle() const { return easy_.get(); }
  // The request, or null once its owner dropped it.
  std::shared_ptr<WebRequest> request() const { return request_.lock(); }

  // Hands the outcome of the finished transfer to the request, which runs its callbacks.
  void Finish(CURLcode code);

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  bool HeaderAnnouncesTooMuch(std::string_view line) const;

  std::weak_ptr<WebRequest> request_;
  WebRequestOptions options_;
  CurlEasy easy_;
  CurlSlist requestHeaders_;
  std::vector<std::uint8_t> body_;
  WebHeaders responseHeaders_;
  long lastStatus_ = 0;  // of the response whose headers are arriving
  bool tooLarge_ = false;
  char errorBuffer_[CURL_ERROR_SIZE] = {};
};

// A header name is an HTTP token and a value holds no line break, so a setting can never
// smuggle an extra header or line into the request.
bool IsValidHeaderName(std::string_view name);
bool IsValidHeaderValue(std::string_view value);

}  // namespace engine
