/*
 * Holds the result side of a GET: a request starts Pending and leaves that state once, through
 * Complete or Cancel, whichever comes first. Complete stores the response and then runs the
 * waiting callbacks, while Cancel discards them. Tasks need no callback, since Wait gives them a
 * condition that checks the state. The URL redaction at the end serves log lines here and in the
 * client and transfer code.
 */
#include "engine/web/web_request.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"

namespace engine {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

WebRequest::WebRequest(Token, std::string url) : url_(std::move(url)) {}

// Searches from the back, so of two headers with the same name the later one is returned. The view
// points into responseHeaders_ and must not outlive the request.
std::string_view WebRequest::ResponseHeader(std::string_view name) const {
  for (auto it = responseHeaders_.rbegin(); it != responseHeaders_.rend(); ++it)
    if (EqualsIgnoringCase(it->first, name)) return it->second;
  return {};
}

std::shared_ptr<Texture> WebRequest::texture(const ImageLimits& limits) {
  if (!succeeded()) return nullptr;
  if (!textureDecoded_) {
    // Set before decoding, so a body that fails is not decoded again; later calls return the same
    // result whatever limits they pass.
    textureDecoded_ = true;
    auto decoded = DecodeImage(body_, limits);
    texture_ = decoded.value_or(nullptr);
    textureError_ = decoded.error();
    if (!texture_) {
      if (textureError_.empty()) textureError_ = "not a readable image";
      Log::Warning("web: " + RedactUrlForLog(url_) + " is not an image: " + textureError_);
    }
  }
  return texture_;
}

void WebRequest::OnComplete(Callback callback) {
  if (!callback || cancelled_) return;
  if (finished()) {
    callback(*this);
    return;
  }
  callbacks_.push_back(std::move(callback));
}

void WebRequest::Cancel() {
  if (finished()) return;
  cancelled_ = true;
  callbacks_.clear();
  state_ = WebRequestState::Failed;
  error_ = "cancelled";
}

WaitUntil WebRequest::Wait() const {
  // Weak, so that a task record that outlives the request never reads freed memory.
  std::weak_ptr<const WebRequest> weak = weak_from_this();
  return WaitUntil([weak] {
    auto request = weak.lock();
    // A request that is gone counts as finished, or the task would wait for ever.
    return !request || request->finished();
  });
}

void WebRequest::Complete(WebRequestState state, long status, std::string error,
                          std::vector<std::uint8_t> body, WebHeaders headers) {
  if (finished()) return;
  state_ = state;
  status_ = status;
  error_ = std::move(error);
  body_ = std::move(body);
  responseHeaders_ = std::move(headers);
  // The state is already final here, so a callback that calls OnComplete on this request has the
  // new one run at once instead of joining the list.
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& callback : callbacks) {
    // One faulty listener must not keep the others, or the rest of the poll, from running.
    try {
      callback(*this);
    } catch (const std::exception& e) {
      Log::Error("web: a completion callback for " + RedactUrlForLog(url_) + " threw: " + e.what());
    } catch (...) {
      Log::Error("web: a completion callback for " + RedactUrlForLog(url_) + " threw");
    }
  }
}

std::string RedactUrlForLog(std::string_view url) {
  std::string_view head = url.substr(0, url.find_first_of("?#"));
  std::string out;
  if (auto scheme = head.find("://"); scheme != std::string_view::npos) {
    std::string_view rest = head.substr(scheme + 3);
    auto slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    // Searching the authority alone leaves an '@' in the path untouched, and the last '@' ends the
    // user part even if that part contains one.
    if (auto at = authority.rfind('@'); at != std::string_view::npos) {
      out.append(head.substr(0, scheme + 3));
      out.append(rest.substr(at + 1));
    } else {
      out.append(head);
    }
  } else {
    out.append(head);
  }
  if (head.size() < url.size()) out.append("?...");
  return out;
}

}  // namespace engine
