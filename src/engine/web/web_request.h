#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/image_codec.h"
#include "engine/image/texture.h"
#include "engine/task/task.h"
#include "engine/web/web_request_options.h"

namespace engine {

class WebClient;

enum class WebRequestState { Pending, Done, Failed };

// One GET made by the WebClient. It completes on the main thread during the client's poll:
// Done for a 2xx answer, Failed for anything else (an error status keeps its status and body).
// Dropping the last reference to a pending request cancels its transfer.
//
// In a stepped task:   auto request = web.Get(url);  co_await request;  (or *request, Wait())
class WebRequest : public std::enable_shared_from_this<WebRequest> {
  // Only the client makes requests, so that every one is held by a shared pointer.
  class Token {
    Token() = default;
    friend class WebClient;
  };

 public:
  using Callback = std::function<void(WebRequest&)>;

  WebRequest(Token, std::string url);
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& url() const { return url_; }
  WebRequestState state() const { return state_; }
  bool finished() const { return state_ != WebRequestState::Pending; }
  bool succeeded() const { return state_ == WebRequestState::Done; }
  bool failed() const { return state_ == WebRequestState::Failed; }

  // The HTTP status of the last response; 0 when no response arrived.
  long status() const { return status_; }
  // Why the request failed; empty unless failed().
  const std::string& error() const { return error_; }

  const std::vector<std::uint8_t>& bytes() const { return body_; }
  std::string text() const { return std::string(body_.begin(), body_.end()); }
  const WebHeaders& responseHeaders() const { return responseHeaders_; }
  // The last value of a response header, matched without regard to case; empty when absent.
  std::string_view ResponseHeader(std::string_view name) const;

  // The body decoded as a PNG or JPEG, decoded once on the first call; null when the request
  // did not succeed or the body is not an image within `limits` (then textureError() says why).
  // Decodes on the calling thread: for downloads, hand body() to the ImageDecoder instead. Every
  // caller passes the limits of what it expects (a picture, a photo).
  std::shared_ptr<Texture> texture(const ImageLimits& limits);
  const std::string& textureError() const { return textureError_; }

  // Runs once, on the main thread, when the request completes; at once if it already has.
  void OnComplete(Callback callback);

  // Stops the transfer: the request fails with "cancelled" and its callbacks never run.
  void Cancel();
  bool cancelled() const { return cancelled_; }

  // Awaitable in a stepped task; resumes at the first task step after completion.
  WaitUntil Wait() const;
  WaitUntil operator co_await() const { return Wait(); }

 private:
  friend class WebTransfer;
  friend class WebClient;

  void Complete(WebRequestState state, long status, std::string error, std::vector<std::uint8_t> body,
                WebHeaders headers);

  std::string url_;
  WebRequestState state_ = WebRequestState::Pending;
  long status_ = 0;
  std::string error_;
  std::vector<std::uint8_t> body_;
  WebHeaders responseHeaders_;
  std::vector<Callback> callbacks_;
  bool cancelled_ = false;
  bool textureDecoded_ = false;
  std::shared_ptr<Texture> texture_;
  std::string textureError_;
};

// So that a task can write `co_await request` with the shared pointer it holds.
inline WaitUntil operator co_await(const std::shared_ptr<WebRequest>& request) {
  return request->Wait();
}

// The address without its query, fragment and user part, for log lines: those may carry keys.
std::string RedactUrlForLog(std::string_view url);

}  // namespace engine
