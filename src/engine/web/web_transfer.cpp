#include "engine/web/web_transfer.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int MAX_REDIRECTS = 5;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

bool StartsWithIgnoringCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i] >= 'A' && s[i] <= 'Z' ? static_cast<char>(s[i] - 'A' + 'a') : s[i];
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsValidHeaderName(std::string_view name) {
  if (name.empty()) return false;
  constexpr std::string_view SPECIALS = "!#$%&'*+-.^_`|~";
  return std::all_of(name.begin(), name.end(), [&](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           SPECIALS.find(c) != std::string_view::npos;
  });
}

bool IsValidHeaderValue(std::string_view value) {
  return std::none_of(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

WebTransfer::WebTransfer(std::shared_ptr<WebRequest> request, const WebRequestOptions& options)
    : request_(request), options_(options), easy_(curl_easy_init()) {}

bool WebTransfer::Configure(const WebHeaders& headers, std::string& error) {
  if (!easy_) {
    error = "could not create a transfer";
    return false;
  }
  for (const auto& [name, value] : headers) {
    if (!IsValidHeaderName(name) || !IsValidHeaderValue(value)) {
      // The value is never shown: headers carry access keys.
      error = "invalid request header \"" + (IsValidHeaderName(name) ? name : std::string("?")) + "\"";
      return false;
    }
    // "Name:" with nothing after it would remove the header; "Name;" sends it empty.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    curl_slist* appended = curl_slist_append(requestHeaders_.get(), line.c_str());
    if (!appended) {
      error = "out of memory";
      return false;
    }
    requestHeaders_.release();
    requestHeaders_.reset(appended);
  }

  auto request = request_.lock();
  CURL* e = easy_.get();
  bool ok = true;
  auto set = [&](CURLoption option, auto value) { ok = curl_easy_setopt(e, option, value) == CURLE_OK && ok; };
  set(CURLOPT_URL, request ? request->url().c_str() : "");
  set(CURLOPT_HTTPGET, 1L);
  // Never anything but the web, also after a redirect: no file://, no scp://, ...
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  // Time-outs must not use signals: the game has other threads.
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(0.0, options_.timeoutSeconds) * 1000));
  set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(0.0, options_.connectTimeoutSeconds) * 1000));
  if (options_.stallSeconds > 0) {
    set(CURLOPT_LOW_SPEED_LIMIT, std::max(1L, options_.stallBytesPerSecond));
    set(CURLOPT_LOW_SPEED_TIME, options_.stallSeconds);
  }
  set(CURLOPT_FOLLOWLOCATION, options_.followRedirects ? 1L : 0L);
  set(CURLOPT_MAXREDIRS, static_cast<long>(std::clamp(options_.maxRedirects, 0, MAX_REDIRECTS)));
  // Compressed answers are welcome; the size limit counts the decoded bytes.
  set(CURLOPT_ACCEPT_ENCODING, "");
  set(CURLOPT_USERAGENT, "Hueville");
  set(CURLOPT_HTTPHEADER, requestHeaders_.get());
  set(CURLOPT_WRITEFUNCTION, &WebTransfer::OnBody);
  set(CURLOPT_WRITEDATA, static_cast<void*>(this));
  set(CURLOPT_HEADERFUNCTION, &WebTransfer::OnHeader);
  set(CURLOPT_HEADERDATA, static_cast<void*>(this));
  set(CURLOPT_ERRORBUFFER, errorBuffer_);
  set(CURLOPT_PRIVATE, static_cast<void*>(this));
  if (!ok) error = "this build of curl lacks a required option";
  return ok;
}

size_t WebTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
  auto& t = *static_cast<WebTransfer*>(self);
  size_t n = size * count;
  if (t.body_.size() + n > t.options_.maxBodyBytes) {
    t.tooLarge_ = true;
    return 0;  // any count other than n aborts the transfer
  }
  t.body_.insert(t.body_.end(), data, data + n);
  return n;
}

bool WebTransfer::HeaderAnnouncesTooMuch(std::string_view line) const {
  if (!StartsWithIgnoringCase(line, "content-length:")) return false;
  // The body of a redirect that is followed is skipped, so its length does not matter.
  if (options_.followRedirects && lastStatus_ >= 300 && lastStatus_ < 400) return false;
  std::string_view value = Trim(line.substr(15));
  unsigned long long length = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
  return ec == std::errc() && length > options_.maxBodyBytes;
}

size_t WebTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto& t = *static_cast<WebTransfer*>(self);
  size_t n = size * count;
  std::string_view line(data, n);
  if (line.starts_with("HTTP/")) {
    // A new response (after a redirect or a 100 Continue): forget the previous one's headers.
    t.responseHeaders_.clear();
    t.lastStatus_ = 0;
    auto space = line.find(' ');
    if (space != std::string_view::npos) {
      std::string_view code = line.substr(space + 1, 3);
      std::from_chars(code.data(), code.data() + code.size(), t.lastStatus_);
    }
    return n;
  }
  if (t.HeaderAnnouncesTooMuch(line)) {
    t.tooLarge_ = true;
    return 0;
  }
  auto colon = line.find(':');
  if (colon != std::string_view::npos)
    t.responseHeaders_.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
  return n;
}

void WebTransfer::Finish(CURLcode code) {
  auto request = request_.lock();
  if (!request) return;
  long status = 0;
  curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
  if (status == 0) status = lastStatus_;

  WebRequestState state = WebRequestState::Done;
  std::string error;
  if (tooLarge_) {
    state = WebRequestState::Failed;
    error = "response body larger than " + std::to_string(options_.maxBodyBytes) + " bytes";
    body_.clear();
  } else if (code != CURLE_OK) {
    state = WebRequestState::Failed;
    error = errorBuffer_[0] ? std::string(errorBuffer_) : std::string(curl_easy_strerror(code));
  } else if (status < 200 || status > 299) {
    state = WebRequestState::Failed;
    error = "HTTP status " + std::to_string(status);
  }
  if (state == WebRequestState::Failed)
    Log::Warning("web: GET " + RedactUrlForLog(request->url()) + " failed: " + error);
  request->Complete(state, status, std::move(error), std::move(body_), std::move(responseHeaders_));
}

}  // namespace engine
